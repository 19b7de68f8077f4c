// The process-wide store of design tables. A table is read from
// res/config/<name>.json, found through the resource search path, on its
// first use and kept until the process ends; a table nobody asks for is
// never read. Main thread only.
#pragma once

#include "Configures/DesignTable.h"

#include <filesystem>
#include <span>
#include <string_view>

namespace configures {

// The table of that name, loaded on first use. A name that is not one of the
// design tables, or a missing or damaged file, is a fault of the data set:
// engine::GameError.
const DesignTable& designTable(std::string_view name);

// Shorthands for the common reads: the row or nullptr, and the row or GameError.
const DesignRow* designRow(std::string_view table, std::string_view key);
const DesignRow* designRow(std::string_view table, std::int64_t id);
const DesignRow& needDesignRow(std::string_view table, std::string_view key);
const DesignRow& needDesignRow(std::string_view table, std::int64_t id);

// Every design table name, in alphabetical order.
std::span<const std::string_view> designTableNames();
bool isDesignTableName(std::string_view name);

// Whether the table has been read yet.
bool isDesignTableLoaded(std::string_view name);

// A folder to read the data files from instead of the search path (tests,
// tools); an empty path goes back to the search path. Setting it forgets
// every loaded table.
void setDesignDataRoot(std::filesystem::path root);
// That folder, or res/config under the resource root.
std::filesystem::path designDataRoot();

} // namespace configures
