// A file of the engine that includes the kinds' list and names kinds in its
// code: the layering check reads it and must name the include and each kind.
#include "emulator/runtime/kinds.h"

#include <cstdint>

struct GifEntry {
    uint16_t frame = 0;
};
int sliderTouchCount = 0;
void refreshButtons() {}
constexpr int RTC_CAPACITY = 16;
namespace Engine {
void rtouchDraw() {}
} // namespace Engine
void walk(int code)
{
    if (code == Engine::enkeyBCode) refreshButtons();
}
