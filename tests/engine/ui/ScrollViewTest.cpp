/*
 * Checks how a list stacks its items and how touches become scrolling, clicks or glides. The
 * fixture puts a 300 x 200 list into a scene; tests fill it, send taps and drags in screen
 * coordinates, then read the inner container's y and the log of widget events. Items hang from the
 * container's top, so y = view height - container height shows the first item, y = 0 shows the
 * last, and dragging up raises y. Most tests switch inertia off so that only the finger's travel
 * moves the container.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using namespace engine::ui;
using Log = std::vector<std::string>;

namespace {

// As wide as the list. The background gives each row one draw command, which the culling test
// counts.
RefPtr<Panel> row(float height, const std::string& name = {}) {
    auto panel = Panel::create();
    panel->setName(name);
    panel->setContentSize({300, height});
    panel->setBackgroundColor({10, 20, 30});
    return panel;
}

class ListViewTest : public kk::testing::UiTestScene {
protected:
    void SetUp() override {
        // The base goes first because the list is added to its scene below.
        UiTestScene::SetUp();
        list = ListView::create();
        list->setName("ListView");
        list->setContentSize({300, 200});
        list->setPosition(100, 100);  // (100, 100)-(400, 300) on screen
        scene->addChild(list);
    }
    float containerY() const { return list->getInnerContainer()->getPositionY(); }
    // Top of the item's box in the view's space.
    float topInView(size_t i) const {
        // The box is in the container's space, so the container's own offset is added: in a 250
        // high container at y = -50, the first item's top is 250 - 50 = 200, the view's top edge.
        return list->getItem(i)->getBoundingBox().maxY() + containerY();
    }
    // Appends to whatever the list already holds. A test that pushes one 100 high item and then
    // calls fill(5, 100) has six rows, 600 high, and starts at y = 200 - 600 = -400.
    void fill(int count, float height) {
        for (int i = 0; i < count; ++i) list->pushBackCustomItem(row(height));
        list->jumpToTop();
    }

    RefPtr<ListView> list;
};

TEST_F(ListViewTest, StacksItemsFromTheTopWithTheMargin) {
    list->setItemsMargin(10);
    auto centred = row(50);
    centred->setAnchorPoint({0.5f, 0.5f});  // its anchor must not shift its place
    list->pushBackCustomItem(row(100));
    list->pushBackCustomItem(centred);
    list->pushBackCustomItem(row(80));
    list->jumpToTop();

    // 100 + 50 + 80 of items and two margins of 10. The second item's top is then 200 - 100 - 10 =
    // 90 and the third's 90 - 50 - 10 = 30.
    EXPECT_EQ(list->getInnerContainerSize().height, 250);
    EXPECT_FLOAT_EQ(topInView(0), 200);
    EXPECT_FLOAT_EQ(topInView(1), 90);
    EXPECT_FLOAT_EQ(topInView(2), 30);

    list->removeItem(1);
    // 190 of items: the container stays as high as the view, items from its top.
    EXPECT_EQ(list->getInnerContainerSize().height, 200);
    EXPECT_FLOAT_EQ(topInView(0), 200);
    EXPECT_FLOAT_EQ(topInView(1), 90);
    // The local reference keeps the removed item alive, so its parent can still be asked for.
    EXPECT_EQ(centred->getParent(), nullptr);
}

TEST_F(ListViewTest, InsertingKeepsOrderAndRemovingAllDetachesEveryItem) {
    auto a = row(40, "a"), b = row(40, "b"), c = row(40, "c");
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(c);
    list->insertCustomItem(b, 1);
    EXPECT_EQ(list->getIndex(b.get()), 1);
    EXPECT_EQ(list->getItem(2), c.get());
    // y grows upwards, so an earlier item has the larger y.
    EXPECT_GT(a->getPositionY(), b->getPositionY());
    EXPECT_GT(b->getPositionY(), c->getPositionY());

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
    for (Panel* p : {a.get(), b.get(), c.get()}) EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(ListViewTest, AnItemTakenFromAnotherParentMovesOver) {
    auto layout = Node::create();
    auto item = row(60, "Panel_bg");
    layout->addChild(item);
    // The item still has a parent at this point; the list has to detach it first, as a node has
    // just one parent.
    list->pushBackCustomItem(item);
    EXPECT_EQ(layout->getChildrenCount(), 0u);
    EXPECT_EQ(item->getParent(), list->getInnerContainer());
}

TEST_F(ListViewTest, DragsScrollWithinTheEdgesAndJumpToTopReturns) {
    fill(10, 100);  // 1000 high in a 200 high view
    const float top = 200 - 1000;
    EXPECT_FLOAT_EQ(containerY(), top);

    // Inertia is still on, but drag returns at the release, so the offset is exactly the finger's
    // 100.
    drag({200, 150}, {200, 250}, 5);
    EXPECT_FLOAT_EQ(containerY(), top + 100);
    // Dragging down at the top holds the container at the top.
    list->setInertiaScrollEnabled(false);
    // From top + 100, a travel of 150 down would reach top - 50 if nothing held it.
    drag({200, 250}, {200, 100}, 5);
    EXPECT_FLOAT_EQ(containerY(), top);
    // Far up stops at the bottom edge.
    drag({200, 110}, {200, 1100}, 5);
    // The finger travels 990 up from y = -800, which would end at 190 without the stop.
    EXPECT_FLOAT_EQ(containerY(), 0);

    list->jumpToTop();
    EXPECT_FLOAT_EQ(containerY(), top);
}

TEST_F(ListViewTest, ALockedListIgnoresDragsAndItsButtonsStillAct) {
    auto item = row(100, "row");
    auto button = Button::create();
    button->setName("btn");
    button->setContentSize({100, 100});
    button->setPosition(50, 50);
    item->addChild(button);
    record(button.get());
    list->pushBackCustomItem(item);
    fill(5, 100);
    list->setDirection(ScrollDirection::NONE);
    list->setInertiaScrollEnabled(false);
    const float before = containerY();

    // The finger moves 40 up, more than the 30 that scrolls an unlocked list and cancels the press
    // in the next test. With no direction to scroll in, the press survives and ends as a click.
    drag({150, 250}, {160, 290}, 4);  // starts and ends on the button at (100, 200)-(200, 300)
    EXPECT_FLOAT_EQ(containerY(), before);
    // Fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "btn:click");
}

TEST_F(ListViewTest, ADragThatStartsOnAButtonScrollsAndCancelsThePress) {
    auto item = row(100, "row");
    auto button = Button::create();
    button->setName("btn");
    button->setContentSize({100, 100});
    button->setPosition(50, 50);
    item->addChild(button);
    record(button.get());
    list->pushBackCustomItem(item);
    fill(5, 100);
    list->setInertiaScrollEnabled(false);
    const float before = containerY();

    drag({150, 250}, {150, 280}, 2);
    // The full 30 counts: the distance used up in passing the drag threshold is not lost.
    EXPECT_FLOAT_EQ(containerY(), before + 30);
    EXPECT_EQ(log, (Log{"btn:BEGAN", "btn:CANCELED"}));

    // A short wobble stays a tap.
    log.clear();
    harness.stepFrames(1);
    // The button has moved 30 up with its row, so its place is asked for afresh: it now spans y =
    // 230 to 330, with its centre at 280, still inside the view.
    Vec2 onButton = button->convertToWorldSpace({50, 50});
    drag(onButton, onButton + Vec2(0, ScrollView::kDragThreshold / 2), 2);
    EXPECT_EQ(log.back(), "btn:click");
}

TEST_F(ListViewTest, WidgetsSharingOneTouchScrollTheListOnce) {
    // A row that takes touches but lets them through, holding a button that does the same.
    auto item = row(100, "row");
    item->setTouchEnabled(true);
    item->setSwallowTouches(false);
    auto button = Button::create();
    button->setName("btn");
    button->setContentSize({100, 100});
    button->setPosition(50, 50);
    button->setSwallowTouches(false);
    item->addChild(button);
    record(item.get());
    record(button.get());
    list->pushBackCustomItem(item);
    fill(5, 100);
    list->setInertiaScrollEnabled(false);
    const float before = containerY();

    drag({150, 250}, {150, 290}, 2);
    // Button and row both see this touch; if each of them moved the list, the 40 would be added
    // more than once.
    EXPECT_FLOAT_EQ(containerY(), before + 40);
    // The button lies in front of its row and hears each phase first. Neither gets a click once
    // the drag takes over.
    EXPECT_EQ(log, (Log{"btn:BEGAN", "row:BEGAN", "btn:CANCELED", "row:CANCELED"}));
}

TEST_F(ListViewTest, ARowRemovedMidDragLeavesTheListFreeForTheNextTouch) {
    auto item = row(100, "row");
    item->setTouchEnabled(true);
    list->pushBackCustomItem(item);
    fill(5, 100);
    list->setInertiaScrollEnabled(false);
    harness.touchDown({150, 250});
    harness.stepFrames(1);
    harness.touchMove({150, 270});
    // The touched row leaves between the move and the lift, so the list cannot count on that row
    // to tell it the touch has ended.
    list->removeItem(0);
    harness.touchUp({150, 270});
    const float before = containerY();
    drag({150, 150}, {150, 130}, 2);  // on the list's own background now
    EXPECT_FLOAT_EQ(containerY(), before - 20);
}

TEST_F(ListViewTest, AClickThatEmptiesTheListLeavesItFreeForTheNextTouch) {
    auto button = Button::create();
    button->setContentSize({300, 100});
    button->setAnchorPoint({0, 0});
    // Empties the list from inside the click, while the touch is still being handled; the test's
    // own reference keeps the button alive through it.
    button->addClickEventListener([this](Ref*) { list->removeAllItems(); });
    list->pushBackCustomItem(button);
    list->setInertiaScrollEnabled(false);
    harness.tap({150, 250});
    ASSERT_TRUE(list->getItems().empty());
    // Gives the list 500 of rows again, so there is room to scroll: an empty one could not show
    // whether it still answers touches.
    fill(5, 100);
    const float before = containerY();
    drag({150, 150}, {150, 180}, 2);
    EXPECT_FLOAT_EQ(containerY(), before + 30);
}

TEST_F(ListViewTest, TouchesOnItemsScrolledOutOfTheViewMissThem) {
    auto button = Button::create();
    button->setName("btn");
    button->setContentSize({300, 100});
    button->setAnchorPoint({0, 0});
    record(button.get());
    list->pushBackCustomItem(button);
    fill(5, 100);
    list->setInertiaScrollEnabled(false);
    // 150 up takes the button from y = 200-300 on the screen to 350-450, while the view ends at
    // 300.
    drag({200, 120}, {200, 270}, 5);  // the button's row now lies above the view
    log.clear();
    EXPECT_GT(button->convertToWorldSpace({150, 50}).y, 300);
    // Hits the button's own box but not the list's, so the cut at the view's edge has to apply to
    // touches too.
    harness.tap(button->convertToWorldSpace({150, 50}));
    EXPECT_TRUE(log.empty());
}

// A flick: four fast moves of 40 units a frame, then the finger lifts.
struct InertiaCase {
    bool inertia;
    bool expectGlide;
};

// ListViewTest is a gtest fixture already, so the parameter interface alone is mixed in.
class Inertia : public ListViewTest, public ::testing::WithParamInterface<InertiaCase> {};

TEST_P(Inertia, AFlickGlidesOnlyWithInertiaOn) {
    fill(30, 100);
    list->setInertiaScrollEnabled(GetParam().inertia);
    drag({200, 110}, {200, 270}, 4);
    const float atRelease = containerY();
    // Top of a 3000 high container, -2800, plus the 160 dragged. The thirty rows leave the glide
    // far from the bottom edge.
    EXPECT_FLOAT_EQ(atRelease, 200 - 3000 + 160);
    harness.stepFrames(30);
    if (GetParam().expectGlide) {
        EXPECT_GT(containerY(), atRelease + 100);
        harness.stepSeconds(5);
        EXPECT_FALSE(list->isGliding());  // it slows to a stop
    } else {
        EXPECT_FLOAT_EQ(containerY(), atRelease);
    }
}

INSTANTIATE_TEST_SUITE_P(OnOff, Inertia,
                         ::testing::Values(InertiaCase{true, true}, InertiaCase{false, false}));

TEST_F(ListViewTest, TouchingTheListStopsAGlide) {
    fill(30, 100);
    drag({200, 110}, {200, 270}, 4);
    harness.stepFrames(2);
    ASSERT_TRUE(list->isGliding());
    // Touching down is enough to stop the glide; the finger has not moved when the position is
    // read.
    harness.touchDown({200, 200});
    const float held = containerY();
    harness.stepFrames(10);
    EXPECT_FLOAT_EQ(containerY(), held);
    harness.touchUp({200, 200});
}

TEST_F(ListViewTest, ItemsWhollyOutsideTheViewAreNotDrawn) {
    list->setContentSize({300, 250});
    fill(10, 100);
    DrawRecorder recorder;
    // Draws the whole scene, so the count also shows that the scene and the list add no commands
    // of their own.
    Director::getInstance()->drawScene(recorder);
    // Rows 0 and 1 fill the view, row 2 straddles its bottom edge.
    EXPECT_EQ(recorder.commands().size(), 3u);
    // Culling has to leave the visible flag alone, as that belongs to whoever uses the item.
    for (Node* item : {list->getItem(3), list->getItem(9)}) EXPECT_TRUE(item->isVisible());
}

TEST(ScrollView, TheContainerIsNeverSmallerThanTheViewAndKeepsItsTop) {
    // Declared before the view, so it is destroyed after it.
    kk::testing::Harness harness;
    auto view = ScrollView::create();
    view->setContentSize({300, 400});
    view->setInnerContainerSize({100, 100});
    // Each side is raised to the view's size on its own: 100 to 300 and 100 to 400.
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 400));
    view->setInnerContainerSize({300, 1000});
    view->jumpToTop();
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), 400 - 1000);
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), 0);
}

}  // namespace
