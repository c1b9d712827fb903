// A file of the engine that names kinds in its code: the layering check
// reads it and must name each of them.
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
