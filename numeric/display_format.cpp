#include "numeric.h"

namespace zetrix {

std::u16string displayFormat(float, const Separators&)
{
    return u"?";  // not yet written
}

}  // namespace zetrix
