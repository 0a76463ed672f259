// The two separators from the regional settings' items: one character is
// taken, an empty item gives none, a longer item cannot be read and gives the
// default.
#include <string>

#include <gtest/gtest.h>

#include "numeric.h"

namespace {

struct ItemCase {
    const char* name;
    std::u16string decimalItem;
    std::u16string thousandsItem;
    char16_t decimal;
    char16_t thousands;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class SeparatorItems : public testing::TestWithParam<ItemCase> {};

TEST_P(SeparatorItems, GiveSeparators)
{
    const ItemCase& c = GetParam();
    const zetrix::Separators separators = zetrix::separatorsFromItems(c.decimalItem, c.thousandsItem);
    EXPECT_EQ(int(separators.decimal), int(c.decimal));
    EXPECT_EQ(int(separators.thousands), int(c.thousands));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeparatorItems,
    testing::Values(
        ItemCase{"point_comma", u".", u",", u'.', u','},
        ItemCase{"polish_comma_no_break_space", u",", u"\u00A0", u',', u'\u00A0'},
        ItemCase{"comma_space", u",", u" ", u',', u' '},
        ItemCase{"odd_characters_taken", u"~", u"?", u'~', u'?'},
        ItemCase{"empty_thousands_no_grouping", u",", u"", u',', 0},
        ItemCase{"empty_decimal_none", u"", u",", 0, u','},
        ItemCase{"long_decimal_default_point", u"::", u" ", u'.', u' '},
        ItemCase{"long_thousands_default_comma", u",", u"\u2009\u2009", u',', u','},
        ItemCase{"both_long_defaults", u"ab", u"cd", u'.', u','}),
    [](const auto& info) { return std::string(info.param.name); });

// Before any regional setting is read, numbers are read and shown with "."
// and ",".
TEST(SeparatorDefaults, ReadAndShowWithPointAndComma)
{
    const zetrix::Separators defaults;
    EXPECT_EQ(zetrix::hold(zetrix::enterNumber(u"1234.5", defaults)), 1234.5f);
    EXPECT_THROW(zetrix::enterNumber(u"1,5", defaults), zetrix::EConvertError);
    EXPECT_EQ(zetrix::displayFormat(1234.5f, defaults), u"1,234.50");
}

}  // namespace
