/*
 * Finds a row's values in two steps: the schema turns a field name into a slot, and the slot
 * indexes the row's own vector of optional values. The readers by name all go through field(), so
 * they agree on what counts as missing, and the throwing ones word their errors with where(). List
 * rows keep their lines in a separate vector.
 */
#include "Configures/DesignRow.h"

#include "engine/base/Guard.h"

namespace configures {

std::size_t DesignSchema::slotOf(const std::string& field)
{
    // The new slot is the current name count, so fieldNames[slot] stays that slot's name: the
    // third distinct field gets slot 2.
    auto [it, added] = slots.try_emplace(field, fieldNames.size());
    if (added)
        fieldNames.push_back(field);
    return it->second;
}

const DesignValue* DesignRow::field(std::string_view name) const
{
    auto it = schema_->slots.find(name);
    // A row that set only slot 3 has four entries, 0 to 2 empty, and slot 4 lies past its end;
    // both cases read as missing.
    if (it == schema_->slots.end() || it->second >= values_.size() || !values_[it->second])
        return nullptr;
    return &*values_[it->second];
}

std::optional<std::int32_t> DesignRow::number(std::string_view name) const
{
    if (const DesignValue* value = field(name))
        return value->number();
    return std::nullopt;
}

std::optional<std::string> DesignRow::text(std::string_view name) const
{
    if (const DesignValue* value = field(name))
        return value->text();
    return std::nullopt;
}

std::int32_t DesignRow::needNumber(std::string_view name) const
{
    const DesignValue* value = field(name);
    if (!value)
        throw engine::GameError(where(name) + " is missing");
    return value->needNumber(where(name));
}

std::string DesignRow::needText(std::string_view name) const
{
    const DesignValue* value = field(name);
    if (!value)
        throw engine::GameError(where(name) + " is missing");
    return value->text();
}

const std::string* DesignRow::line(std::size_t position) const
{
    // Zero is turned away first because position - 1 would wrap around in an unsigned type.
    if (position < 1 || position > lines_.size())
        return nullptr;
    return &lines_[position - 1];
}

void DesignRow::set(std::size_t slot, DesignValue value)
{
    if (values_.size() <= slot)
        values_.resize(slot + 1);
    values_[slot] = std::move(value);
}

void DesignRow::setLines(std::vector<std::string> lines)
{
    lines_ = std::move(lines);
    isList_ = true;
}

std::string DesignRow::where(std::string_view name) const
{
    return schema_->tableName + "[\"" + key_ + "\"]." + std::string(name);
}

} // namespace configures
