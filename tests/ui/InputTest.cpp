/*
 * Checks how pointer, wheel, key and text events become the state that code reads during a frame.
 * Events wait in a queue until a frame runs, and a frame stops taking them where a second change
 * of the pointer button would blur the first. The last test covers the filter that typed text goes
 * through.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class InputTest : public waddle::test::WorldFixture {
 protected:
  Input& in() { return Input::current(); }
};

TEST_F(InputTest, EachFrameSeesAtMostOnePressAndOneRelease) {
  // All five events are queued before any frame runs. The press and the move share frame 1, the
  // other three get a frame each, and the fifth frame finds nothing left and keeps the last
  // position.
  in().injectPointer(Input::PointerAction::Press, {10, 20});
  in().injectPointer(Input::PointerAction::Move, {15, 20});
  in().injectPointer(Input::PointerAction::Release, {15, 20});
  in().injectPointer(Input::PointerAction::Press, {50, 60});
  in().injectPointer(Input::PointerAction::Release, {50, 60});
  struct Want {
    bool down, held, up;
    Vec2 at;
  };
  // Frame 1 ends at the release; frame 2 ends at the next press; and so on.
  for (Want w : {Want{true, true, false, {15, 20}}, Want{false, false, true, {15, 20}}, Want{true, true, false, {50, 60}},
                 Want{false, false, true, {50, 60}}, Want{false, false, false, {50, 60}}}) {
    frames(1);
    EXPECT_EQ(in().pointerDown(), w.down);
    EXPECT_EQ(in().pointerHeld(), w.held);
    EXPECT_EQ(in().pointerUp(), w.up);
    EXPECT_EQ(in().pointerPosition(), w.at);
  }
}

TEST_F(InputTest, WindowEventsBecomePointerKeysAndText) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 40;
  in().handleEvent(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // a touch's copy as a mouse event: the finger events carry it
  // The event still carries the left button, so only its "which" value keeps this release from
  // ending the press.
  e.type = SDL_MOUSEBUTTONUP;
  in().handleEvent(e);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONUP;
  right.button.button = SDL_BUTTON_RIGHT;
  in().handleEvent(right);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  // A flipped wheel has its sign turned round, so 1.5 is read as -1.5.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  in().handleEvent(wheel);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  in().handleEvent(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ぺん");
  in().handleEvent(text);
  frames(1);
  EXPECT_TRUE(in().pointerDown());
  EXPECT_EQ(in().pointerPosition(), Vec2(30, 40));
  EXPECT_EQ(in().wheel(), Vec2(0, -1.5f));
  EXPECT_TRUE(in().keyPressed(InputKey::Backspace));
  ASSERT_EQ(in().textCommitted().size(), 1u);
  EXPECT_EQ(in().textCommitted()[0], "ぺん");
  frames(1);
  EXPECT_TRUE(in().pointerHeld());  // neither copy nor right button released it
  // Wheel movement lasts for one frame only.
  EXPECT_EQ(in().wheel(), Vec2(0, 0));
}

TEST(TypedText, KeepsOnlyValidPrintableText) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The third case is a three-byte character cut after two bytes, which is dropped whole. A hex
  // escape swallows every hex digit after it, so the letters that follow one here have to be
  // others, such as y or z.
  for (auto c : {Case{"ペンギン", "ペンギン"}, Case{"a\nb\tc\x7f", "abc"}, Case{"\xe3\x81", ""},
                 Case{"x\xc0\xafy", "xy"},            // an overlong "/"
                 Case{"\xed\xa0\x80z", "z"},          // a surrogate
                 Case{"\xc2\x85!", "!"},              // a C1 control
                 Case{"🐧", "🐧"}}) {
    EXPECT_EQ(sanitizeTypedText(c.in), c.out) << c.in;
  }
}

}  // namespace
