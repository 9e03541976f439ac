/*
 * Feeds plain numbers to the helpers behind the window's layout, splitter and painting and
 * compares what comes back, with no widget involved. The docking and form cases are single calls
 * on fixed tables. The splitter and paint cases keep one object through a sequence of calls, so
 * each expectation there depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dock_layout.h"
#include "ui/form_layout.h"
#include "ui/paint_requests.h"
#include "ui/splitter_drag.h"

namespace tolva {
namespace {

TEST(DockRects, PlacesSidesInThePlatformsOrderAndFillsTheRest) {
    // Given out of order: the sides are taken top, bottom, left, right, fill.
    const DockItem items[] = {{Dock::Fill, 0}, {Dock::Right, 30}, {Dock::Bottom, 10},
                              {Dock::Top, 20}, {Dock::Left, 5},   {Dock::Top, 7}};
    // Results come back in the order the items were given, not the order they were placed. The
    // tops take 20 and 7 and the bottom 10, so left, right and fill share a height of 80 - 27 - 10
    // = 43, and the fill is 100 - 5 - 30 = 65 wide.
    EXPECT_EQ(
        DockRects(100, 80, items),
        (std::vector<DockRect>{
            {5, 27, 65, 43}, {70, 27, 30, 43}, {0, 70, 100, 10}, {0, 0, 100, 20}, {0, 27, 5, 43}, {0, 20, 100, 7}}));
}

TEST(DockRects, WhatDoesNotFitIsCutOff) {
    const DockItem items[] = {{Dock::Top, 50}, {Dock::Bottom, 40}, {Dock::Right, -3}, {Dock::Fill, 0}};
    // The bottom item keeps its full 40 and overlaps the top one, starting at 60 - 40 = 20. The
    // height left over then counts as 0, not -30, and the negative width of the right item also
    // counts as 0.
    EXPECT_EQ(DockRects(10, 60, items),
              (std::vector<DockRect>{{0, 0, 10, 50}, {0, 20, 10, 40}, {10, 50, 0, 0}, {0, 50, 10, 0}}));
}

TEST(FormLayout, AltAndAKeyFindTheButtonThatCarriesIt) {
    const struct {
        char16_t key;
        std::string_view button;
    } cases[] = {{u's', "Button3"}, {u'S', "Button3"}, {u'y', "Button1"}, {u'N', "Button2"},
                 {u'x', ""},        {u'&', ""},        {u'(', ""},        {u'検', ""}};
    // Upper and lower case find the same button, and a key that no button carries gives an empty
    // name.
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonOfMnemonic(c.key), c.button) << static_cast<int>(c.key);
    }
}

TEST(SplitterDrag, FollowsTheMouseBetweenNothingAndTheWholeColumn) {
    SplitterDrag drag;
    EXPECT_FALSE(drag.ExtentAt(10));
    drag.Start(300, 240, 100);
    // The extent moves with the mouse from its 240 at y 300 and may grow by at most 100: y 450
    // would give 390 but stops at 340, and y 0 would give -60 but stops at 0.
    const struct { int y, extent; } cases[] = {{300, 240}, {330, 270}, {400, 340}, {450, 340}, {100, 40}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(drag.ExtentAt(c.y), c.extent) << c.y;
    }
    drag.End();
    EXPECT_FALSE(drag.ExtentAt(330));
}

TEST(PaintRequests, OnlyPaintsThatFollowNoDrawingDrawTheWholePicture) {
    PaintRequests requests;
    int systemPaints = 0;
    const auto paint = [&] { requests.Paint([&] { ++systemPaints; }); };
    paint();
    EXPECT_EQ(systemPaints, 1);
    // A drawing outside a system paint is allowed and accounts for just one following paint, so
    // the paint after that draws the whole picture again.
    EXPECT_TRUE(requests.Drawing());
    paint();
    EXPECT_EQ(systemPaints, 1);
    paint();
    EXPECT_EQ(systemPaints, 2);
    // Drawing inside a system paint asks for no further paint.
    bool askedDuringPaint = true;
    requests.Paint([&] { askedDuringPaint = requests.Drawing(); });
    EXPECT_FALSE(askedDuringPaint);
    paint();
    EXPECT_EQ(systemPaints, 3);
    EXPECT_TRUE(requests.Drawing());
    // A resize cancels the drawing still waiting for its paint, so the next paint draws
    // everything.
    requests.Resized();
    paint();
    EXPECT_EQ(systemPaints, 4);
}

TEST(FormLayout, TheSettingsAreaListsTheTabStopsFirst) {
    std::vector<std::string_view> tabStops;
    bool labelsBegun = false;
    for (const ControlPlace& p : kSettingsArea) {
        labelsBegun = labelsBegun || p.kind == ControlKind::Label;
        EXPECT_EQ(labelsBegun, p.kind == ControlKind::Label) << p.name;
        if (p.kind != ControlKind::Label) tabStops.push_back(p.name);
    }
    EXPECT_EQ(tabStops, (std::vector<std::string_view>{"Edit1", "Edit2", "CheckBox1", "CheckBox2", "CheckBox3",
                                                       "CheckBox4", "CheckBoxB", "CheckBoxO", "Button3"}));
    static_assert(PlaceOf("Button3").width == 85);
}

}  // namespace
}  // namespace tolva
