/*
 * Turns JSON text into sorted, indexed rows. parse() lets the JSON library send its events to a
 * TableBuilder, which tells from the nesting depth what an event means: a key at depth 1 starts a
 * row, a key at depth 2 names a field. The builder writes straight into the new table's schema and
 * rows, and a refused event ends the parse with an error. Then index() sorts the rows and maps
 * their keys; lookups rely on the rows staying in place from there on.
 */
#include "Configures/DesignTable.h"

#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <tuple>

namespace configures {

namespace {

// Natural order of keys: the leading non-digit part, then the number after it.
// Digit keys (no prefix) come first, ordered by value; "HID2" before "HID10".
std::tuple<std::string_view, std::size_t, std::string_view> orderOf(std::string_view key)
{
    // Walks back over the trailing digits: "HID10" splits into "HID" and "10", while a key of
    // digits alone leaves an empty prefix, which sorts first.
    std::size_t split = key.size();
    while (split > 0 && key[split - 1] >= '0' && key[split - 1] <= '9')
        --split;
    std::string_view digits = key.substr(split);
    // Without leading zeros a longer number is a larger one, so comparing length and then digits
    // orders by value with no conversion that could overflow. "HID2" gives ("HID", 1, "2"), ahead
    // of ("HID", 2, "10"). The size test keeps one digit, so "000" becomes "0".
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return {key.substr(0, split), digits.size(), digits};
}

// Builds the rows straight from the parser's events, without a document tree.
class TableBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TableBuilder(DesignSchema& schema, std::vector<DesignRow>& rows) : schema_(schema), rows_(rows) {}

    const std::string& error() const { return error_; }

    bool null() override { return fail("null value"); }
    bool boolean(bool) override { return fail("true/false value"); }
    bool number_float(double, const string_t&) override { return fail("fraction"); }
    bool binary(binary_t&) override { return fail("binary value"); }

    bool number_integer(number_integer_t value) override { return number(value); }
    bool number_unsigned(number_unsigned_t value) override
    {
        // Tested before the cast to a signed type, because a huge value would wrap:
        // 18446744073709551615 would turn into -1 and pass the range test in number().
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
            return fail("number out of range");
        return number(static_cast<number_integer_t>(value));
    }

    bool string(string_t& value) override
    {
        // Depth 2 is reached both inside a row object and inside a row's list; inList_ tells a
        // field value from a list line.
        if (depth_ == 2 && inList_) {
            lines_.push_back(std::move(value));
            return true;
        }
        if (depth_ != 2 || inList_)
            return fail("text outside a row field");
        rows_[current_].set(slot_, DesignValue(std::move(value)));
        return true;
    }

    bool start_object(std::size_t) override
    {
        ++depth_;
        if (depth_ > 2)
            return fail("nested object");
        return true;
    }

    bool end_object() override
    {
        --depth_;
        return true;
    }

    bool key(string_t& value) override
    {
        if (depth_ == 1) {
            startRow(std::move(value));
            return true;
        }
        // Only remembers the slot; the value event that follows writes to it.
        slot_ = schema_.slotOf(value);
        return true;
    }

    bool start_array(std::size_t) override
    {
        ++depth_;
        // Depth 2 means the array is itself a row. A top-level array arrives here at depth 1 and
        // one inside a row at depth 3, and both are refused.
        if (depth_ != 2)
            return fail("list outside a row");
        inList_ = true;
        lines_.clear();
        return true;
    }

    bool end_array() override
    {
        --depth_;
        inList_ = false;
        rows_[current_].setLines(std::move(lines_));
        lines_ = {};
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override
    {
        return fail("at byte " + std::to_string(position) + ": " + e.what());
    }

private:
    bool number(number_integer_t value)
    {
        if (depth_ != 2 || inList_)
            return fail("number outside a row field");
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return fail("number out of range");
        rows_[current_].set(slot_, DesignValue(static_cast<std::int32_t>(value)));
        return true;
    }

    void startRow(std::string key)
    {
        // A key written twice keeps the last row, as a JSON object does.
        if (auto it = seen_.find(key); it != seen_.end()) {
            current_ = it->second;
            // A fresh row takes over the earlier one's index, so fields that only the first one
            // had do not linger.
            rows_[current_] = DesignRow(&schema_, std::move(key));
            return;
        }
        current_ = rows_.size();
        // The map copies the key here, before the next line moves it into the row.
        seen_.emplace(key, current_);
        rows_.emplace_back(&schema_, std::move(key));
    }

    bool fail(const std::string& what)
    {
        // The first message is the one kept. Returning false tells the parser to stop.
        if (error_.empty())
            error_ = what;
        return false;
    }

    DesignSchema& schema_;
    std::vector<DesignRow>& rows_;
    std::unordered_map<std::string, std::size_t> seen_;
    std::vector<std::string> lines_;
    std::size_t slot_ = 0;
    std::size_t current_ = 0;
    int depth_ = 0;
    bool inList_ = false;
    std::string error_;
};

} // namespace

DesignTable::DesignTable(std::string name) : schema_(std::make_unique<DesignSchema>())
{
    schema_->tableName = std::move(name);
}

std::unique_ptr<DesignTable> DesignTable::parse(std::string name, std::string_view json)
{
    std::unique_ptr<DesignTable> table(new DesignTable(std::move(name)));
    TableBuilder builder(*table->schema_, table->rows_);
    bool ok = nlohmann::json::sax_parse(json.begin(), json.end(), &builder);
    if (!ok || !builder.error().empty()) {
        throw engine::GameError("design table " + table->name() + " is damaged: " +
                                (builder.error().empty() ? "not a JSON object of rows" : builder.error()));
    }
    table->index();
    return table;
}

void DesignTable::index()
{
    // Sorting has to come before the map is filled: byKey_ holds row positions and views into the
    // rows' own key strings, and moving a row afterwards would spoil both.
    std::sort(rows_.begin(), rows_.end(),
              [](const DesignRow& a, const DesignRow& b) { return orderOf(a.key()) < orderOf(b.key()); });
    byKey_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        byKey_.emplace(rows_[i].key(), i);
}

const DesignRow* DesignTable::row(std::string_view key) const
{
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &rows_[it->second];
}

const DesignRow* DesignTable::row(std::int64_t id) const
{
    // The key must match as text: 7 finds "7" but not "007", although both sort as the same
    // number.
    return row(std::to_string(id));
}

const DesignRow& DesignTable::needRow(std::string_view key) const
{
    if (const DesignRow* r = row(key))
        return *r;
    throw engine::GameError("design table " + name() + " has no row \"" + engine::utf8::excerpt(key) + "\"");
}

const DesignRow& DesignTable::needRow(std::int64_t id) const
{
    return needRow(std::to_string(id));
}

} // namespace configures
