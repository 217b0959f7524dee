#include "platform/display_scale.h"

#include <gtest/gtest.h>

namespace tarnwick::platform {
namespace {

bool operator==(const ScaledRect& a, const ScaledRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(DisplayScale, RectanglesScaleByTheirEdges) {
    struct Case {
        const char* what;
        LayoutRect rect;
        int dpi;
        ScaledRect scaled;
    };
    const Case cases[] = {
        {"96 DPI keeps every value", {8, 10, 72, 30}, 96, {8, 10, 72, 30}},
        {"150 %", {8, 10, 72, 30}, 144, {12, 15, 108, 45}},
        {"200 %", {540, 92, 270, 384}, 192, {1080, 184, 540, 768}},
        // 5 * 1.25 rounds down and 10 * 1.25 up: the width comes from the rounded edges.
        {"125 % rounds the edges, not the size", {5, 5, 5, 5}, 120, {6, 6, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(scaleToDpi(c.rect, c.dpi) == c.scaled);
    }
    // Rectangles that touch at 96 DPI touch at every DPI, with no gap and no overlap.
    for (int dpi : {120, 144, 168, 192}) {
        const ScaledRect left = scaleToDpi(LayoutRect{0, 0, 5, 5}, dpi);
        const ScaledRect right = scaleToDpi(LayoutRect{5, 0, 5, 5}, dpi);
        EXPECT_EQ(left.x + left.width, right.x) << dpi << " DPI";
    }
}

} // namespace
} // namespace tarnwick::platform
