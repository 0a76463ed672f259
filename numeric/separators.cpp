#include "numeric.h"

namespace zetrix {
namespace {

// A separator is one character: an item of more cannot be read as one, so the
// default stands.
char16_t fromItem(std::u16string_view item, char16_t fallback)
{
    if (item.size() > 1)
        return fallback;
    return item.empty() ? char16_t(0) : item.front();
}

}  // namespace

Separators separatorsFromItems(std::u16string_view decimalItem, std::u16string_view thousandsItem)
{
    const Separators defaults;
    return {fromItem(decimalItem, defaults.decimal), fromItem(thousandsItem, defaults.thousands)};
}

}  // namespace zetrix
