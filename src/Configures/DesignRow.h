// One row of a design table: named fields (most tables) or an ordered list of
// text lines (the help and notice tables). Rows belong to their table, which
// lives as long as the process; readers keep plain references.
#pragma once

#include "Configures/DesignValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace configures {

// Field names shared by all rows of one table, so a row stores only values.
struct DesignSchema {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::string tableName;
    std::vector<std::string> fieldNames;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> slots;

    std::size_t slotOf(const std::string& field);
};

class DesignRow {
public:
    DesignRow(const DesignSchema* schema, std::string key) : schema_(schema), key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    const std::string& tableName() const { return schema_->tableName; }

    // The value, or nullptr when the row lacks the field.
    const DesignValue* field(std::string_view name) const;
    bool hasField(std::string_view name) const { return field(name) != nullptr; }

    // None when the field is missing or (for number) not a number.
    std::optional<std::int32_t> number(std::string_view name) const;
    std::optional<std::string> text(std::string_view name) const;

    // For readers that cannot go on without the field: engine::GameError
    // naming table, key and field when it is missing or not a number.
    std::int32_t needNumber(std::string_view name) const;
    std::string needText(std::string_view name) const;

    // List rows (cfg_help, cfg_announcement): lines 1 .. length().
    bool isList() const { return isList_; }
    std::size_t length() const { return lines_.size(); }
    const std::string* line(std::size_t position) const;
    const std::vector<std::string>& lines() const { return lines_; }

    // Building, used by the loader only.
    void set(std::size_t slot, DesignValue value);
    void setLines(std::vector<std::string> lines);

private:
    std::string where(std::string_view name) const;

    const DesignSchema* schema_;
    std::string key_;
    std::vector<std::optional<DesignValue>> values_;
    std::vector<std::string> lines_;
    bool isList_ = false;
};

} // namespace configures
