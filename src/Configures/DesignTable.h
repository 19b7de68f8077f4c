// A design table: text keys to rows, loaded once from its JSON file and never
// changed. A key lookup is one hash-map search; walks visit rows in a fixed
// order (numeric keys by value, then other keys by prefix and number).
#pragma once

#include "Configures/DesignRow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace configures {

class DesignTable {
public:
    // Reads the JSON form: an object of key -> row, each row an object of
    // field -> whole number or text, or (help and notice tables) an array of
    // texts. Throws engine::GameError on text that is not of this form.
    static std::unique_ptr<DesignTable> parse(std::string name, std::string_view json);

    const std::string& name() const { return schema_->tableName; }

    // The row, or nullptr. A number finds the row of its decimal digits.
    const DesignRow* row(std::string_view key) const;
    const DesignRow* row(std::int64_t id) const;

    // For readers that cannot go on without the row: engine::GameError.
    const DesignRow& needRow(std::string_view key) const;
    const DesignRow& needRow(std::int64_t id) const;

    std::size_t rowCount() const { return rows_.size(); }
    const std::vector<DesignRow>& rows() const { return rows_; }

    template <class F>
    void forEachRow(F&& visit) const
    {
        for (const DesignRow& r : rows_)
            visit(r.key(), r);
    }

    // Every field name any row uses, in first-seen order.
    const std::vector<std::string>& fieldNames() const { return schema_->fieldNames; }

private:
    explicit DesignTable(std::string name);
    void index();

    std::unique_ptr<DesignSchema> schema_;
    std::vector<DesignRow> rows_;
    std::unordered_map<std::string_view, std::size_t> byKey_;
};

} // namespace configures
