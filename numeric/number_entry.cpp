#include "numeric.h"

namespace zetrix {

long double enterNumber(std::u16string_view text, const Separators&)
{
    throw EConvertError(text);  // not yet written
}

}  // namespace zetrix
