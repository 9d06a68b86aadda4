// Named inputs and schemes: axis rules, largest value, repeat, activation by
// name across scenes, the key controller, and queries with no manager.

#include <gtest/gtest.h>

#include "engine/input/input_events.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "touch/input_schemes.h"

namespace {

using namespace UniButton;

// Tests inputs looked up by name through an input manager, from raw key and axis events up to a
// button driven by a key. SchemeWorld builds the chain: mappings sit in a list, lists in a scheme,
// schemes in the manager, and the names used in queries are those of the game objects. The set of
// active scheme names is static and outlives a world, so it is cleared on both sides of a test;
// otherwise one test's active scheme would show up in the next. Events are queued first and read
// after a Step.
struct SchemeWorld {
  SchemeWorld() { InputManager::ms_oActiveInputMappingSchemeNames.clear(); }
  ~SchemeWorld() { InputManager::ms_oActiveInputMappingSchemeNames.clear(); }
  void Send(engine::InputEvent e) { tw.input().Queue(engine::Time::frameCount(), std::move(e)); }
  void Axis(const std::string& name, float v) { Send(engine::AxisEvent{name, v}); }

  // A scheme "Keys" with one input "Fire" (Space) and one "Left" (a negative axis).
  InputManager& Build(bool managerFirst = true) {
    engine::GameObject& schemeObject = tw.Create("Keys");
    // With no manager yet, the selector can only record the name "Keys" as active; the manager
    // made further down must pick it up from there.
    if (!managerFirst) schemeObject.AddComponent<InputMappingSchemeSelector_Always>();
    InputMappingScheme& scheme = schemeObject.AddComponent<InputMappingScheme>();
    engine::GameObject& fire = engine::GameObject::Create("Fire", schemeObject.transform());
    InputButtonMappingList& fireList = fire.AddComponent<InputButtonMappingList>();
    key = &fire.AddComponent<InputButtonMapping_KeyCode>();
    key->keyCode = engine::KeyCode::Space;
    fireList.inputButtonMappings = {key};
    engine::GameObject& left = engine::GameObject::Create("Left", schemeObject.transform());
    InputButtonMappingList& leftList = left.AddComponent<InputButtonMappingList>();
    axis = &left.AddComponent<InputButtonMapping_Axis>();
    axis->axisName = "Horizontal";
    axis->axisDirection = InputButtonMapping_Axis::EAxisDirection::Negative;
    axis->deadZone = 0.2f;
    leftList.inputButtonMappings = {axis};
    scheme.inputButtonMappingLists = {&fireList, &leftList};
    // The table is built from the lists, so this must come after they are assigned; the manager's
    // BuildTable likewise follows its scheme list.
    scheme.BuildTable();
    InputManager& manager = tw.Create("InputManager").AddComponent<InputManager>();
    manager.inputMappingSchemes = {&scheme};
    manager.BuildTable();
    if (managerFirst) InputManager::ActivateScheme("Keys", true);
    return manager;
  }
  engine::testing::TestWorld tw;
  InputButtonMapping_KeyCode* key = nullptr;
  InputButtonMapping_Axis* axis = nullptr;
};

TEST(InputSchemes, AxisTable) {
  struct Row {
    float horizontal, vertical;
    bool competitor;
    bool held;
    float value;
  };
  // The input counts as held only past the 0.2 dead zone in the negative direction, but the value
  // is passed on regardless: -0.1 and 0.5 are reported although not held. A competing axis takes
  // over only with a clear lead: 0.55 against 0.5 changes nothing, while 0.7 against 0.5 drops the
  // hold and turns the value to 0.
  const Row rows[] = {
      {-0.3f, 0, false, true, -0.3f}, {-0.1f, 0, false, false, -0.1f}, {0.5f, 0, false, false, 0.5f},
      {-0.5f, 0.55f, true, true, -0.5f}, {-0.5f, 0.7f, true, false, 0},
  };
  for (const Row& r : rows) {
    SchemeWorld w;
    w.Build();
    if (r.competitor) w.axis->concurentialAxes = {{"Vertical"}};
    w.Axis("Horizontal", r.horizontal);
    w.Axis("Vertical", r.vertical);
    w.tw.Step();
    EXPECT_EQ(InputManager::GetButton("Left"), r.held) << r.horizontal << " " << r.vertical;
    EXPECT_FLOAT_EQ(InputManager::GetAxisValue("Left"), r.value);
  }
}

TEST(InputSchemes, ListAnswersWithTheLargestMagnitude) {
  engine::testing::TestWorld tw;
  engine::GameObject& go = tw.Create("Move");
  InputButtonMappingList& list = go.AddComponent<InputButtonMappingList>();
  auto& a = go.AddComponent<InputButtonMapping_Axis>();
  a.axisName = "A";
  auto& b = go.AddComponent<InputButtonMapping_Axis>();
  b.axisName = "B";
  list.inputButtonMappings = {&a, &b};
  tw.input().Queue(engine::Time::frameCount(), engine::AxisEvent{"A", 0.4f});
  tw.input().Queue(engine::Time::frameCount(), engine::AxisEvent{"B", -0.9f});
  tw.Step();
  // Magnitudes are compared but the sign is kept: 0.9 beats 0.4, and the answer is -0.9. The list
  // is asked directly, so neither a scheme nor a manager is needed.
  EXPECT_FLOAT_EQ(list.GetAxisValue(), -0.9f);
}

TEST(InputSchemes, KeyRepeatEveryDelayOfRealTime) {
  SchemeWorld w;
  w.Build();
  w.key->repeat = true;
  w.key->repeatDelay = 0.25f;
  // Sent once and never released, so the later downs come from the repeat alone.
  w.Send(engine::KeyEvent{engine::KeyCode::Space, true});
  std::vector<int> downs;
  // 0.25 s is 16 frames of 1/64 s, so the 64 steps report a down at 0, 16, 32 and 48, the four
  // that the size check asks for.
  for (int f = 0; f < 64; ++f) {
    w.tw.Step();
    if (InputManager::GetButtonDown("Fire")) downs.push_back(f);
  }
  ASSERT_GE(downs.size(), 4u);
  EXPECT_EQ(downs[0], 0);
  EXPECT_EQ(downs[1] - downs[0], 16);
  EXPECT_EQ(downs[2] - downs[1], 16);
}

TEST(InputSchemes, ASchemeSelectedBeforeItsManagerIsActiveAndStaysSoAcrossScenes) {
  SchemeWorld w;
  w.Build(/*managerFirst=*/false);
  EXPECT_TRUE(InputManager::IsSchemeNameActive("Keys"));
  EXPECT_EQ(InputManager::Instance()->CurrentSchemes().size(), 1u);
  w.Send(engine::KeyEvent{engine::KeyCode::Space, true});
  w.tw.Step();
  EXPECT_TRUE(InputManager::GetButton("Fire"));
  // A later scene's manager with a scheme of that name has it active at once.
  w.tw.AddScene("Next", [] {});
  w.tw.LoadScene("Next");
  // The name is still recorded from the first scene, and Build activates it once more. A size of 1
  // therefore also shows that activating a scheme twice does not list it twice. Build replaces the
  // key and axis pointers with those of the new objects.
  w.Build(/*managerFirst=*/true);
  EXPECT_EQ(InputManager::Instance()->CurrentSchemes().size(), 1u);
  InputManager::ActivateScheme("Keys", false);
  EXPECT_TRUE(InputManager::Instance()->CurrentSchemes().empty());
}

TEST(InputSchemes, WithoutAManagerQueriesAnswerNothing) {
  SchemeWorld w;
  EXPECT_FALSE(InputManager::GetButton("Fire"));
  EXPECT_FALSE(InputManager::GetButtonDown("Fire"));
  EXPECT_EQ(InputManager::GetAxisValue("Left"), 0);
  InputManager::ActivateScheme("Keys", true);  // only recorded
  EXPECT_TRUE(InputManager::IsSchemeNameActive("Keys"));
  // A key controller in such a scene simply never presses.
  engine::GameObject& go = w.tw.Create("Key");
  Button& b = go.AddComponent<Button>();
  KeyButtonController& c = go.AddComponent<KeyButtonController>();
  c.controlledButton = &b;
  c.keys = {"Fire"};
  w.Send(engine::KeyEvent{engine::KeyCode::Space, true});
  w.tw.Step(2);
  EXPECT_FALSE(b.Pressed());
}

TEST(InputSchemes, KeyControllerClicksAndAToggleComesBackUp) {
  for (auto type : {Button::EButtonType::ClickButton, Button::EButtonType::ToggleButton}) {
    SchemeWorld w;
    w.Build();
    engine::GameObject& go = w.tw.Create("Key");
    Button& b = go.AddComponent<Button>();
    b.buttonType = type;
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    KeyButtonController& c = go.AddComponent<KeyButtonController>();
    c.controlledButton = &b;
    c.keys = {"Fire"};
    // One step with the key up, so that the presses below are seen as the key going down.
    w.tw.Step();
    // Two full presses tell the types apart: a click button clicks twice and ends up, while a
    // toggle button needs the second press to come back up.
    for (int press = 0; press < 2; ++press) {
      w.Send(engine::KeyEvent{engine::KeyCode::Space, true});
      w.tw.Step(2);
      w.Send(engine::KeyEvent{engine::KeyCode::Space, false});
      w.tw.Step(2);
    }
    if (type == Button::EButtonType::ClickButton) {
      EXPECT_EQ(clicks, 2);
      EXPECT_FALSE(b.Pressed());
    } else {
      EXPECT_FALSE(b.Pressed());  // down at the first press, up again at the second
    }
  }
}

TEST(InputSchemes, AKeyHeldAcrossADisabledButtonDoesNotPressUntilItGoesDownAgain) {
  SchemeWorld w;
  w.Build();
  engine::GameObject& go = w.tw.Create("Key");
  Button& b = go.AddComponent<Button>();
  KeyButtonController& c = go.AddComponent<KeyButtonController>();
  c.controlledButton = &b;
  c.keys = {"Fire"};
  w.tw.Step();
  b.SetEnabled(false);
  w.Send(engine::KeyEvent{engine::KeyCode::Space, true});
  w.tw.Step(2);
  // The key went down while the button was disabled and is still held here. The controller must
  // act on the key going down, not on its being held, so three more frames give no press; only the
  // release and new press below do.
  b.SetEnabled(true);
  w.tw.Step(3);
  EXPECT_FALSE(b.Pressed());
  w.Send(engine::KeyEvent{engine::KeyCode::Space, false});
  w.tw.Step();
  w.Send(engine::KeyEvent{engine::KeyCode::Space, true});
  w.tw.Step(2);
  EXPECT_TRUE(b.Pressed());
}

TEST(InputSchemes, PlatformSelectorAndInputLayers) {
  SchemeWorld w;
  // The override is static, so it is reset further down; left set, it would make later tests run
  // as "Android".
  InputMappingSchemeSelector_ByPlatform::platformOverride = "Android";
  engine::GameObject& go = w.tw.Create("Touch");
  // Inactive while the selector is added, so that its platform list is filled in before activation
  // makes it choose. On an active object it could run with an empty list.
  go.SetActive(false);
  auto& selector = go.AddComponent<InputMappingSchemeSelector_ByPlatform>();
  selector.runtimePlatforms = {"Android"};
  go.SetActive(true);
  // The name comes from the game object "Touch". No manager or scheme of that name exists here, so
  // this checks the recorded name only.
  EXPECT_TRUE(InputManager::IsSchemeNameActive("Touch"));
  InputMappingSchemeSelector_ByPlatform::platformOverride.reset();
  InputLayer::Activate("UI", false);
  EXPECT_FALSE(InputLayer::IsActive("UI"));
  InputLayer::Activate("UI", true);
  EXPECT_TRUE(InputLayer::IsActive("UI"));
}

}  // namespace
