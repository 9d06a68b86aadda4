#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/test_world.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

// A canvas with the shapes a branch can have: rows arranged by a layout group
// (whose change moves their siblings), a panel under a group and a clip, a
// panel fitted to its content, and a canvas of its own sorted apart.
class BranchLayoutTest : public ::testing::Test {
 public:
  void SetUp() override {
    SetScreen(800, 600);
    canvas = &MakeCanvas("Canvas", {800, 600});
    RectTransform& list = CreateUiObject("List", canvas->rectTransform());
    Place(list, {0, 0}, {200, 600});
    list.gameObject().AddComponent<Image>();
    layout = &list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(4);
    for (int i = 0; i < 4; ++i) {
      RectTransform& row = CreateUiObject("Row" + std::to_string(i), list);
      row.gameObject().AddComponent<Image>();
      LayoutElement& element = row.gameObject().AddComponent<LayoutElement>();
      element.SetPreferredHeight(40);
      rows.push_back(&element);
      icons.push_back(&AddWidget<Image>(row, "Icon", {2, 2}, {20, 20}));
    }
    RectTransform& panel = CreateUiObject("Panel", canvas->rectTransform());
    Place(panel, {300, 100}, {300, 300});
    panel.gameObject().AddComponent<Image>();
    group = &panel.gameObject().AddComponent<CanvasGroup>();
    panel.gameObject().AddComponent<RectMask2D>();
    inner = &AddWidget<Image>(panel, "Inner", {10, 10}, {100, 100});
    deep = &AddWidget<Image>(inner->rectTransform(), "Deep", {5, 5}, {400, 20});  // clipped by the panel
    RectTransform& fitted = CreateUiObject("Fitted", canvas->rectTransform());
    Place(fitted, {620, 10}, {10, 10});
    fitted.gameObject().AddComponent<HorizontalLayoutGroup>();
    fitter = &fitted.gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fittedChild = &CreateUiObject("FittedChild", fitted).gameObject().AddComponent<LayoutElement>();
    fittedChild->SetPreferredWidth(30);
    fittedChild->gameObject().AddComponent<Image>();
    RectTransform& popup = CreateUiObject("Popup", canvas->rectTransform());
    Place(popup, {100, 400}, {200, 100});
    Canvas& own = popup.gameObject().AddComponent<Canvas>();
    own.SetOverrideSorting(true);
    own.SetSortingOrder(5);
    popupWidget = &AddWidget<Image>(popup, "PopupWidget", {10, 10}, {50, 50});
    after = &AddWidget<Image>(canvas->rectTransform(), "After", {700, 500}, {50, 50});
    tw.Step(3);
    ui = UiSystem::Current();
  }

  std::vector<std::vector<UiDrawItem>> Lists() const {
    std::vector<std::vector<UiDrawItem>> lists;
    for (const Canvas* c : ui->canvasesInDrawOrder()) lists.push_back(c->drawList());
    return lists;
  }

  testing::TestWorld tw;
  Canvas* canvas = nullptr;
  VerticalLayoutGroup* layout = nullptr;
  std::vector<LayoutElement*> rows;
  std::vector<Image*> icons;
  CanvasGroup* group = nullptr;
  Image* inner = nullptr;
  Image* deep = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* fittedChild = nullptr;
  Image* popupWidget = nullptr;
  Image* after = nullptr;
  UiSystem* ui = nullptr;
};

// Whatever laid a change out, the lists are the ones a whole layout gives.
TEST_F(BranchLayoutTest, ABranchLaidOutAloneGivesWhatAWholeLayoutGives) {
  struct Case {
    std::string what;
    std::function<void(BranchLayoutTest&)> change;
  };
  const Case cases[] = {
      {"a row's preferred height moves its siblings", [](BranchLayoutTest& t) { t.rows[1]->SetPreferredHeight(70); }},
      {"an icon inside a row", [](BranchLayoutTest& t) { t.icons[2]->rectTransform().SetSizeDelta({30, 10}); }},
      {"the layout's spacing", [](BranchLayoutTest& t) { t.layout->SetSpacing(9); }},
      {"a group's alpha reaches the panel's widgets", [](BranchLayoutTest& t) { t.group->SetAlpha(0.5f); }},
      {"a group's interaction", [](BranchLayoutTest& t) { t.group->SetInteractable(false); }},
      {"a clipped widget moved", [](BranchLayoutTest& t) { t.deep->rectTransform().SetAnchoredPosition({50, 60}); }},
      {"a widget moved past its RectTransform",
       [](BranchLayoutTest& t) { t.inner->transform().SetLocalPosition({20, 30, 0}); }},
      {"a child of a fitted panel", [](BranchLayoutTest& t) { t.fittedChild->SetPreferredWidth(55); }},
      {"a widget in a canvas sorted apart",
       [](BranchLayoutTest& t) { t.popupWidget->rectTransform().SetSizeDelta({70, 20}); }},
      {"a widget switched off", [](BranchLayoutTest& t) { t.icons[0]->SetEnabled(false); }},
      {"an image's fill", [](BranchLayoutTest& t) { t.inner->SetFillAmount(0.3f); }},
      {"two branches at once", [](BranchLayoutTest& t) {
         t.after->rectTransform().SetSizeDelta({20, 20});
         t.deep->rectTransform().SetSizeDelta({10, 10});
       }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    tw.Step(1);
    const auto laidOut = Lists();
    ui->RebuildAll();
    EXPECT_EQ(Lists(), laidOut) << c.what;
    // And every widget's place in its list is where the list has it (hit tests and patches read it).
    for (const Canvas* list : ui->canvasesInDrawOrder())
      for (size_t i = 0; i < list->drawList().size(); ++i)
        EXPECT_EQ(list->drawList()[i].graphic->depth(), static_cast<int>(i)) << c.what;
  }
}

TEST_F(BranchLayoutTest, AChangeLaysOutItsBranchAndNotTheCanvas) {
  const uint64_t version = ui->version();
  deep->rectTransform().SetSizeDelta({50, 10});
  ui->Rebuild();
  EXPECT_EQ(ui->lastPass().canvasesLaidOut, 0);
  EXPECT_EQ(ui->lastPass().branchesLaidOut, 1);
  EXPECT_GT(ui->version(), version) << "the drawing changed";
  // A row is laid out with its list, which arranges its siblings: still one branch.
  rows[3]->SetPreferredHeight(10);
  ui->Rebuild();
  EXPECT_EQ(ui->lastPass().canvasesLaidOut, 0);
  EXPECT_EQ(ui->lastPass().branchesLaidOut, 1);
  // A change that adds to what is drawn lays out the whole canvas.
  icons[0]->SetEnabled(false);
  tw.Step(1);
  icons[0]->SetEnabled(true);
  ui->Rebuild();
  EXPECT_EQ(ui->lastPass().canvasesLaidOut, 1);
  // The hit test sees the branch's new place at once.
  deep->rectTransform().SetAnchoredPosition({400, 0});
  tw.Step(1);
  EXPECT_EQ(ui->Raycast({300 + 10 + 400 + 10, 100 + 10 + 5}).graphic, nullptr) << "clipped by the panel";
  deep->rectTransform().SetAnchoredPosition({0, 0});
  tw.Step(1);
  EXPECT_EQ(ui->Raycast({300 + 10 + 20, 100 + 10 + 5}).graphic, deep);
}

}  // namespace
}  // namespace engine
