/*
 * Builds a stock pen, brush or font afresh from its index, keeping no table. An index that is not
 * a stock one gives nullopt, which tells the caller it names something else.
 */
#include "StockObjects.h"

namespace gdi {

std::optional<Object> StockObjectAt(std::uint32_t index) {
    if (!IsStock(index)) {
        return std::nullopt;
    }
    const auto solid = [](ColorRef c) {
        return Brush{BsSolid, c, 0, {}};
    };
    const auto pen = [](std::uint32_t style, ColorRef c) {
        return Pen{style, 0, true, c, {}};
    };
    // The flag is cleared so that the cases compare against the bare stock numbers.
    switch (index & ~StockFlag) {
    case WhiteBrush:
    case DcBrush: // white until a record sets its colour, which none can
        return solid(0xFFFFFF);
    case LtGrayBrush:
        return solid(0xC0C0C0);
    case GrayBrush:
        return solid(0x808080);
    case DkGrayBrush:
        return solid(0x404040);
    case BlackBrush:
        return solid(0);
    case NullBrush:
        return Brush{BsNull, 0, 0, {}};
    case WhitePen:
        return pen(PsSolid, 0xFFFFFF);
    case BlackPen:
    case DcPen:
        return pen(PsSolid, 0);
    case NullPen:
        return pen(PsNull, 0);
    case OemFixedFont:
    case AnsiFixedFont:
    case AnsiVarFont:
    case SystemFont:
    case DeviceDefaultFont:
    case SystemFixedFont:
    case DefaultGuiFont:
        return Font{};
    default:
        // An unknown stock number gives an empty object rather than nullopt; SelectInto then
        // leaves the current pen, brush and font alone.
        return Object{};
    }
}

} // namespace gdi
