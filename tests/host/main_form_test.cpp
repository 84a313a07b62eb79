// The main form's start-up and handlers over a front end that records each step as a line: every
// row of the command-line table through the real parameters, the failure paths, and the activity
// flow from a mouse move to the exit at the next frame tick.
#include "host/main_form.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "resources/embedded_catalogue.h"
#include "settings/memory_store.h"
#include "settings/registry.h"
#include "support/blank_painter.h"
#include "template_host.h"
#include "text/scrambler.h"

namespace calyx {
namespace {

using test::BlankPainter;

using Lines = std::vector<std::string>;

// The embedded art with some resources taken away.
class HidingCatalogue : public ResourceCatalogue {
 public:
  // A hidden pair answers like a resource that does not exist, and all others go on to the
  // embedded catalogue. Type and name must both match exactly.
  std::optional<std::span<const uint8_t>> Find(std::string_view type, std::string_view name) const override {
    if (hidden.count({std::string(type), std::string(name)}) != 0) return std::nullopt;
    return EmbeddedCatalogue().Find(type, name);
  }
  std::set<std::pair<std::string, std::string>> hidden;
};

// The template front end with every step recorded as a line and a clock the test moves.
class RecordingHost : public templated::TemplateHost {
 public:
  // A fixed time, 12:00:10.987, so that a test can compare the random seed taken from it.
  uint32_t MillisecondsSinceMidnight() override {
    calls.push_back("MillisecondsSinceMidnight");
    return 43'210'987;
  }
  void SetTitle(std::string_view title) override { calls.push_back("SetTitle " + std::string(title)); }
  void HidePointer() override { calls.push_back("HidePointer"); }
  std::vector<std::string> ProcessParameters() override {
    calls.push_back("ProcessParameters");
    return parameters;
  }
  void BecomePreviewChild(int32_t parentHandle) override {
    calls.push_back("BecomePreviewChild " + std::to_string(parentHandle));
  }
  void ShowPreviewPicture(const Image& picture) override {
    calls.push_back("ShowPreviewPicture " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()));
  }
  // The form asks for the size at each move over its own window, so tests that compare other steps
  // after such moves switch this line off.
  Size PrimaryScreenSize() override {
    if (record_screen_size) calls.push_back("PrimaryScreenSize");
    return screen;
  }
  // The lock the form asks for shows as a suffix, so one comparison of lines checks both the order
  // of the steps and the lock.
  Size CoverPrimaryScreen(bool lock) override {
    calls.push_back("CoverPrimaryScreen " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                    (lock ? " locked" : ""));
    return screen;
  }
  // False tells the form that the lock was refused, and it then ends the run.
  bool ShowSaver() override {
    calls.push_back("ShowSaver");
    return !lock_refused;
  }
  // A fake clock: the time is `now`, which the test moves; the frames are kept apart from the steps.
  uint32_t Milliseconds() override { return now; }
  // Frames go into their own list with their times, so that calls can stay empty while the saver
  // draws.
  void ShowFrame() override { shown.push_back(now); }
  bool PlacedWindowGone() override { return placed_window_gone; }
  void ShowSetupModal(SetupWindow& window) override {
    calls.push_back("ShowSetupModal " + std::to_string(window.Picture.width()) + "x" +
                    std::to_string(window.Picture.height()));
  }
  bool SystemLocksScreen() override { return system_locks_screen; }
  bool NamesPasswordOwner() override { return names_password_owner; }
  void ReportFailure(std::string_view caption, std::string_view text) override {
    calls.push_back("ReportFailure " + std::string(caption) + " | " + std::string(text));
  }
  void ExitProc() override { calls.push_back("ExitProc"); }

  // The question is recorded before an answer is looked for, so an unexpected prompt shows in
  // calls even with no answer queued. Answers are used up from the front, one for each question.
  PromptAnswer Ask(std::string_view prompt) override {
    calls.push_back("Ask " + std::string(prompt));
    PromptAnswer answer = answers.empty() ? PromptAnswer{} : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }
  void AppMessage(std::string_view text) override { calls.push_back("AppMessage " + std::string(text)); }

  // Sleeps as the form asked and runs its clock, until that wake-up would come after `until`.
  void RunClock(MainForm& form, uint32_t until) {
    // The wait is read anew on each pass, since the form's clock may ask for another. A wake-up
    // exactly at the limit still runs: from 5000 with a wait of 159 and a limit of 5159 there is
    // one. Afterwards the time may stand short of the limit.
    while (now + WakeInterval() <= until) {
      now += WakeInterval();
      form.Clock();
    }
  }

  Lines calls;
  // The start is not 0, so a test that mixes up a point in time with the time elapsed since the
  // start fails.
  uint32_t now = 5'000;
  std::vector<uint32_t> shown;
  bool placed_window_gone = false;
  std::vector<std::string> parameters;
  Size screen{640, 480};
  bool record_screen_size = true;
  bool system_locks_screen = true;
  bool names_password_owner = true;
  bool lock_refused = false;
  std::deque<PromptAnswer> answers;
};

// What start-up does before a mode's own steps when no host started the saver. The order matters:
// a failure before SetTitle is reported under another caption than one after it.
const Lines kCommonSteps = {
    "MillisecondsSinceMidnight",
    "SetTitle Corvane Oriel Calyx v2",
    "HidePointer",
    "ProcessParameters",
};
const Lines kPreviewSteps = {"BecomePreviewChild 1234", "ShowPreviewPicture 153x113"};
const Lines kSaverSteps = {"CoverPrimaryScreen 640x480", "ShowSaver"};
// The recorded setup window returns at once, so the end of the process follows directly.
const Lines kSetupSteps = {"ShowSetupModal 361x123", "ExitProc"};
const Lines kChangeSteps = {"Ask Inserisci la nuova password:", "Ask Verifica la nuova password:", "ExitProc"};

Lines Then(Lines steps) {
  Lines all = kCommonSteps;
  all.insert(all.end(), steps.begin(), steps.end());
  return all;
}

// The caption is the title set during start-up, so this fits failures after SetTitle and not those
// before it.
std::string Failed(const std::string& text) { return "ReportFailure Corvane Oriel Calyx v2 | " + text; }

// One host, catalogue, painter and form for a single test. Tests that go through a table build a
// host and a form for each row instead, because start-up leaves its mode, title and recorded lines
// behind.
class MainFormTest : public ::testing::Test {
 protected:
  // InitAll asks the host for the parameters, so they must be in place before it. The same holds
  // for settings that start-up is to find in the store.
  void Start(std::vector<std::string> parameters) {
    host.parameters = std::move(parameters);
    form.InitAll();
  }
  void StoreString(std::string_view name, const std::string& text) { RegWriteString(host.store, SettingsKey, name, text); }
  // Stores a value whose type is not a string, which the form must report or work around. The
  // length of 4 is given because the bytes contain zeros, at which a plain literal would end.
  void StoreDword(std::string_view name) {
    host.store.document().SetValue(RootedKey(SettingsKey.substr(1)), name,
                                   {ValueType::Dword, std::string("\x32\0\0\0", 4)});
  }
  // Start-up in saver mode, the recorded lines cleared.
  void StartSaver() {
    Start({"/s"});
    // The callers' expectations make sense in saver mode alone, so a start-up that ended otherwise
    // is reported here first.
    ASSERT_EQ(form.RunMode(), rmSaver);
    host.calls.clear();
  }

  RecordingHost host;
  HidingCatalogue catalogue;
  BlankPainter painter;
  // Declared last because it is built from the three members above, and members are built in the
  // order of their declaration.
  MainForm form{host, catalogue, painter, "C:\\WINDOWS\\SYSTEM\\Calyx.scr"};
};

TEST_F(MainFormTest, EachCommandLineRowRunsItsModesSteps) {
  // The letter after the slash or dash decides, in either case, so /scr runs the saver; /P1234
  // with neither a colon nor a blank falls to the setup. Only the first parameter is looked at for
  // the switch, as "x" before /s shows.
  const struct {
    std::vector<std::string> parameters;
    // RunMode{} marks a start-up that failed before it had set a mode. A preview sets its mode
    // late, so its failures leave it unset, while /a without a number has already become
    // rmChangePassword.
    RunMode mode;
    // In the row with -5 the message says '/5': the dash has been turned into a slash before the
    // conversion to a number. Handle 0 does convert and fails later, when the preview is to be
    // created.
    Lines steps;
  } rows[] = {
      {{}, rmSetup, kSetupSteps},
      {{"/s"}, rmSaver, kSaverSteps},
      {{"-S"}, rmSaver, kSaverSteps},
      {{"/scr"}, rmSaver, kSaverSteps},
      {{"/S:5"}, rmSaver, kSaverSteps},
      {{"/p", "1234"}, rmPreview, kPreviewSteps},
      {{"-p:1234"}, rmPreview, kPreviewSteps},
      {{"/P1234"}, rmSetup, kSetupSteps},
      {{"/p"}, RunMode{}, {Failed("'' is not a valid integer value."), "ExitProc"}},
      {{"/p", "-5"}, RunMode{}, {Failed("'/5' is not a valid integer value."), "ExitProc"}},
      {{"/p", "0"}, RunMode{}, {Failed("Cannot create the preview: 0 is not a window."), "ExitProc"}},
      {{"/c:1234"}, rmSetup, kSetupSteps},
      {{"/a", "99"}, rmChangePassword, kChangeSteps},
      {{"/a"}, rmChangePassword, {Failed("'' is not a valid integer value."), "ExitProc"}},
      {{"x", "/s"}, rmSetup, kSetupSteps},
  };
  for (const auto& row : rows) {
    RecordingHost rowHost;
    MainForm rowForm(rowHost, catalogue, painter, "Calyx.scr");
    rowHost.parameters = row.parameters;
    // Two equal answers carry the /a row through both prompts. The other rows expect no Ask line,
    // so there the answers stay unused.
    rowHost.answers = {{PromptResult::Ok, "new"}, {PromptResult::Ok, "new"}};
    rowForm.InitAll();
    std::string name = "parameters:";
    for (const std::string& parameter : row.parameters) name += " " + parameter;
    EXPECT_EQ(rowForm.RunMode(), row.mode) << name;
    EXPECT_EQ(rowHost.calls, Then(row.steps)) << name;
    // Holds for the failing rows too, since their failures come after the title is set.
    EXPECT_EQ(rowForm.Title(), kMainCaption) << name;
  }
}

// Linux names no window after /a: there /a alone asks, while a token that is there still converts.
TEST_F(MainFormTest, WhereNoWindowIsNamedAfterTheSwitchAloneChangesThePassword) {
  const struct {
    std::vector<std::string> parameters;
    // The message shows 'X' for a parameter of x, because the text is in capitals by the time it
    // is converted.
    Lines steps;
  } rows[] = {
      {{"/a"}, kChangeSteps},
      {{"-A:0"}, kChangeSteps},
      {{"/a", "x"}, {Failed("'X' is not a valid integer value."), "ExitProc"}},
  };
  for (const auto& row : rows) {
    RecordingHost rowHost;
    // The recording host names an owner by default, as in the table before, where /a alone is an
    // error.
    rowHost.names_password_owner = false;
    MainForm rowForm(rowHost, catalogue, painter, "calyx");
    rowHost.parameters = row.parameters;
    rowHost.answers = {{PromptResult::Ok, "new"}, {PromptResult::Ok, "new"}};
    rowForm.InitAll();
    EXPECT_EQ(rowHost.calls, Then(row.steps)) << row.parameters[0];
  }
}

TEST_F(MainFormTest, StartUpSeedsFromTheClockAndWatchesNothingOutsideSaverMode) {
  Start({"/c"});
  // The seed is still the clock's value after start-up, which a draw would have changed.
  EXPECT_EQ(form.saver().random().seed(), 43'210'987u) << "the setup mode draws no random number";
  EXPECT_FALSE(form.ExitRequested());
  EXPECT_FALSE(form.saver().Watching());
}

// The first frame comes a whole interval after the saver shows; past the timers' range none comes.
TEST_F(MainFormTest, PriorityFromTheStoreSetsTheFrameInterval) {
  // The intervals follow 259 less twice the priority: 50 gives 159, 129 gives 1, -4000 gives 8259,
  // and 130 gives -1, which reads as 4294967295 unsigned. An absent value and one that is no
  // number both run as 50.
  const struct {
    const char* stored;
    uint32_t interval;
    uint32_t first_frame;  // 0: none in the first ten seconds
  } cases[] = {{nullptr, 159, 159}, {"129", 1, 1}, {"130", 4294967295u, 0}, {"-4000", 8259, 8259}, {"fast", 159, 159}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    RecordingHost caseHost;
    if (c.stored != nullptr) RegWriteString(caseHost.store, SettingsKey, kPriorityValue, c.stored);
    MainForm caseForm(caseHost, catalogue, painter, "Calyx.scr");
    caseHost.parameters = {"/s"};
    // The fake clock stands still during start-up, so this is also the time at which the saver
    // shows.
    const uint32_t shown = caseHost.now;
    caseForm.InitAll();
    EXPECT_EQ(caseForm.saver().FrameIntervalMs(), c.interval);
    // Runs exactly up to the expected first frame, which RunClock still includes; a frame that
    // came later would leave the list empty.
    caseHost.RunClock(caseForm, shown + (c.first_frame != 0 ? c.first_frame : 10'000));
    if (c.first_frame != 0) {
      // Stops here on an empty list, whose front must not be read.
      ASSERT_FALSE(caseHost.shown.empty());
      EXPECT_EQ(caseHost.shown.front(), shown + c.first_frame);
    } else {
      EXPECT_TRUE(caseHost.shown.empty());
    }
  }
}

// The one clock over a fake time: a frame at every interval, each shown; the activity count starts
// again every second, so fourteen moves a second never end the saver.
TEST_F(MainFormTest, TheClockRunsAFrameEachIntervalAndTheResetTickEverySecond) {
  StartSaver();
  // The moves below would otherwise record a line each, and the test ends by expecting none.
  host.record_screen_size = false;
  const uint32_t start = host.now;
  for (uint32_t second = 1; second <= 5; ++second) {
    for (int i = 0; i < 14; ++i) form.FormMouseMove(300, 200);
    // Each run goes past the full second by the slack, since the reset tick may wait for a frame
    // tick close behind it. With frames every 159 ms the first one after 1000 comes at 1113.
    // Without the extra time, the next fourteen moves could add to the old count.
    host.RunClock(form, start + second * kResetInterval + kResetSlack);
  }
  EXPECT_FALSE(form.ExitRequested());
  // With a reset every 1000 ms and 160 ms of slack this is 5160 / 159, so 32 frames, the last one
  // 5088 ms after the start.
  ASSERT_EQ(host.shown.size(), (5 * kResetInterval + kResetSlack) / 159);
  // Exact multiples, so no lateness adds up from frame to frame: 5159, 5318 and so on.
  for (size_t i = 0; i < host.shown.size(); ++i) EXPECT_EQ(host.shown[i], start + 159 * (i + 1));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MainFormTest, PriorityOfANonStringTypeFailsBeforeTheTitleIsSet) {
  StoreDword(kPriorityValue);
  Start({"/s"});
  // The report bears the caption from before the title was set, and there is no ProcessParameters
  // line: the priority is read before the command line is looked at. The parentheses keep the
  // commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(host.calls, (Lines{"MillisecondsSinceMidnight",
                               "ReportFailure Screen Saver | Invalid data type for 'Priority'.", "ExitProc"}));
  EXPECT_EQ(form.Title(), kStartTitle);
  EXPECT_EQ(form.RunMode(), RunMode{});
}

TEST_F(MainFormTest, AMissingResourceEndsStartUpWithItsReport) {
  // Each row hides one resource that its mode needs, and the expected steps show how far start-up
  // gets without it. The saver has covered the screen but not shown itself, the preview has its
  // parent but no mode yet, and the setup window has not opened.
  const struct {
    std::vector<std::string> parameters;
    std::pair<std::string, std::string> hidden;
    RunMode mode;
    Lines steps;
  } cases[] = {
      {{"/s"}, {"BITMAP", "E3"}, rmSaver,
       {"CoverPrimaryScreen 640x480", Failed("Resource E3 not found."), "ExitProc"}},
      {{"/p", "77"}, {"JPEG", "I0"}, RunMode{},
       {"BecomePreviewChild 77", Failed("Resource I0 not found."), "ExitProc"}},
      {{}, {"SETUP", "MASK"}, rmSetup, {Failed("Resource MASK not found."), "ExitProc"}},
  };
  for (const auto& c : cases) {
    RecordingHost caseHost;
    HidingCatalogue partial;
    partial.hidden = {c.hidden};
    MainForm caseForm(caseHost, partial, painter, "Calyx.scr");
    caseHost.parameters = c.parameters;
    caseForm.InitAll();
    EXPECT_EQ(caseHost.calls, Then(c.steps)) << c.hidden.second;
    EXPECT_EQ(caseForm.RunMode(), c.mode) << c.hidden.second;
  }
}

TEST_F(MainFormTest, PasswordChangeErrorsAreReportedAndEndTheProcess) {
  StoreDword(kPasswordValue);
  Start({"/a", "5"});
  // No Ask line is expected: the stored password is read before the first prompt, so a value of
  // the wrong type ends the change before the user types anything.
  EXPECT_EQ(host.calls, Then({Failed("Invalid data type for 'password'."), "ExitProc"}));
}

TEST_F(MainFormTest, PreviewTakesNoInputDrawsNoFrameAndEndsWithItsParent) {
  Start({"/p", "1234"});
  host.calls.clear();
  // A move to the corner would end a watching saver, so it is the strongest test that a preview
  // ignores the mouse.
  form.FormMouseMove(0, 0);
  form.CoverMouseMove();
  form.FormKeyPress();
  EXPECT_FALSE(form.ExitRequested());
  EXPECT_FALSE(form.saver().Watching());
  EXPECT_EQ(form.PreviewPicture().width(), kPreviewWidth);
  // The saver draws at the picture's size and not at that of the 640 by 480 screen.
  EXPECT_EQ(form.saver().ScreenSize().width, kPreviewWidth);
  // Long enough for many frames at the default interval of 159 ms, yet none may be shown.
  host.RunClock(form, host.now + 3 * kResetInterval);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(host.shown.empty());
  host.placed_window_gone = true;
  // The form learns of the lost window from its own clock, and one reset interval must be enough
  // for that.
  host.RunClock(form, host.now + kResetInterval);
  EXPECT_EQ(host.calls, Lines{"ExitProc"});
}

TEST_F(MainFormTest, FifteenthMoveEndsTheSaverAtTheNextFrameTickNotAtOnce) {
  StartSaver();
  host.record_screen_size = false;
  // A first frame leaves changed areas behind, so that finding none at the end proves something
  // about the last tick.
  form.FrameTick();
  EXPECT_FALSE(form.saver().ChangedRects().empty());
  for (int i = 0; i < 14; ++i) form.FormMouseMove(300, 200);
  // Starts the count again, so that twice fourteen moves do not add up to 28 and end the saver.
  form.ResetTimeOut();
  for (int i = 0; i < 14; ++i) form.FormMouseMove(300, 200);
  EXPECT_FALSE(form.ExitRequested());
  // The fifteenth move since the reset. It agrees the exit but makes no call to the host; that is
  // left to the frame tick.
  form.FormMouseMove(300, 200);
  EXPECT_TRUE(form.ExitRequested());
  EXPECT_TRUE(host.calls.empty());
  form.FrameTick();
  EXPECT_EQ(host.calls, Lines{"ExitProc"});
  // The tick that ends the run draws no further frame.
  EXPECT_TRUE(form.saver().ChangedRects().empty());
}

TEST_F(MainFormTest, MovesOverTheCoversOfOtherMonitorsCountButAskNoScreenSize) {
  StartSaver();
  for (int i = 0; i < 14; ++i) form.CoverMouseMove();
  EXPECT_FALSE(form.ExitRequested());
  form.CoverMouseMove();
  EXPECT_TRUE(form.ExitRequested());
  // The recording of the screen size is left on here, so the empty list shows that these moves did
  // not ask for it.
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MainFormTest, AFrameIntervalPastTheTimersRangeLetsTheResetTickEndAnAgreedExit) {
  const struct {
    const char* priority;
    // Priorities 130 and 200 give -1 and -141, huge as unsigned intervals, so no frame tick would
    // come to end the run. A priority of -4000 gives a slow 8259 ms, but its frame tick does come
    // and the reset tick must leave the exit to it.
    bool endsAtReset;
  } cases[] = {{"50", false}, {"-4000", false}, {"129", false}, {"130", true}, {"200", true}};
  for (const auto& c : cases) {
    RecordingHost caseHost;
    RegWriteString(caseHost.store, SettingsKey, kPriorityValue, c.priority);
    MainForm caseForm(caseHost, catalogue, painter, "Calyx.scr");
    caseHost.parameters = {"/s"};
    caseForm.InitAll();
    caseHost.record_screen_size = false;
    // A move to the corner agrees the exit at once, without fifteen moves.
    caseForm.FormMouseMove(0, 0);
    caseHost.calls.clear();
    caseForm.ResetTimeOut();
    EXPECT_EQ(caseHost.calls, c.endsAtReset ? Lines{"ExitProc"} : Lines{}) << c.priority;
    // Where the reset tick ends the run, the count keeps what the corner move left in it;
    // elsewhere the tick does its usual work and sets it to 0.
    EXPECT_EQ(caseForm.saver().activity()->ActivityCount(), c.endsAtReset ? 31 : 0) << c.priority;
  }
}

TEST_F(MainFormTest, TheScreenSizeIsAskedAtEveryMove) {
  StartSaver();
  // Changed after start-up, so a size remembered from then would put x = 700 outside the screen
  // and end the saver at the first move.
  host.screen = {1024, 768};
  form.FormMouseMove(700, 300);
  EXPECT_FALSE(form.ExitRequested()) << "inside a 1024 wide screen";
  host.screen = {640, 480};
  form.FormMouseMove(700, 300);
  EXPECT_TRUE(form.ExitRequested()) << "beyond a 640 wide screen's edge band";
  EXPECT_EQ(host.calls, (Lines{"PrimaryScreenSize", "PrimaryScreenSize"}));
}

TEST_F(MainFormTest, ARefusedGateKeepsTheSaverAndAKeyPressRestartsTheCount) {
  // With a system that locks by itself the form would not ask for the saver's own password at all.
  host.system_locks_screen = false;
  // The store holds the password scrambled, so the plain text is encoded first.
  StoreString(kPasswordValue, EncodeText("pw", ScrambleKey, ScrambleAlphabet));
  StartSaver();
  host.record_screen_size = false;
  // One answer for each of the three prompts below: a cancel, the right letters in the wrong case,
  // which must be refused, and the right password.
  host.answers = {{PromptResult::Cancel, {}}, {PromptResult::Ok, "PW"}, {PromptResult::Ok, "pw"}};
  form.FormMouseMove(4, 200);
  EXPECT_EQ(host.calls, Lines{"Ask Inserisci la password corrente:"}) << "the edge band asks at once";
  // A key asks at once as well and gets the second answer. The refusal sets the count to 0, so the
  // fourteen moves after it ask nothing and the fifteenth brings the third prompt.
  form.FormKeyPress();
  EXPECT_EQ(form.saver().activity()->ActivityCount(), 0);
  for (int i = 0; i < 14; ++i) form.FormMouseMove(300, 200);
  EXPECT_EQ(host.calls.size(), 2u);
  EXPECT_FALSE(form.ExitRequested());
  form.FormMouseMove(300, 200);
  EXPECT_TRUE(form.ExitRequested());
  EXPECT_EQ(host.calls.size(), 3u);
}

// The saver's own password makes the covers a lock, and a lock the system refuses ends the run
// before the first frame: a saver that looks locked must be one.
TEST_F(MainFormTest, ASetPasswordAsksForALockAndARefusedLockEndsTheRun) {
  // A lock is asked for when the system does not lock the screen and the store holds a password
  // that is not empty. One that cannot be read counts as set, so that a damaged value does not
  // leave the screen open.
  const struct {
    const char* name;
    bool locks;          // the system locks the screen itself (the NT family)
    const char* stored;  // the scrambled password's plain text; "dword" for a value of the wrong type
    bool refused;
    Lines steps;
  } cases[] = {
      {"no password", false, nullptr, false, {"CoverPrimaryScreen 640x480", "ShowSaver"}},
      {"an empty one", false, "", false, {"CoverPrimaryScreen 640x480", "ShowSaver"}},
      {"the system locks", true, "pw", false, {"CoverPrimaryScreen 640x480", "ShowSaver"}},
      {"a password", false, "pw", false, {"CoverPrimaryScreen 640x480 locked", "ShowSaver"}},
      {"one that cannot be read", false, "dword", false, {"CoverPrimaryScreen 640x480 locked", "ShowSaver"}},
      {"the lock refused", false, "pw", true, {"CoverPrimaryScreen 640x480 locked", "ShowSaver", "ExitProc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost caseHost;
    caseHost.system_locks_screen = c.locks;
    caseHost.lock_refused = c.refused;
    // Compared as a string, because two char pointers would be compared by address.
    if (c.stored != nullptr && std::string(c.stored) == "dword") {
      caseHost.store.document().SetValue(RootedKey(SettingsKey.substr(1)), kPasswordValue,
                                         {ValueType::Dword, std::string("\x32\0\0\0", 4)});
    } else if (c.stored != nullptr) {
      RegWriteString(caseHost.store, SettingsKey, kPasswordValue, EncodeText(c.stored, ScrambleKey, ScrambleAlphabet));
    }
    MainForm caseForm(caseHost, catalogue, painter, "calyx");
    caseHost.parameters = {"/s"};
    caseForm.InitAll();
    EXPECT_EQ(caseHost.calls, Then(c.steps));
    // Time for six frames at 159 ms. The recorded ExitProc returns, unlike a real end of the
    // process, so the clock can go on and show that a refused lock draws nothing.
    caseHost.RunClock(caseForm, caseHost.now + 1000);
    EXPECT_EQ(caseHost.shown.empty(), c.refused) << "frames only on a lock that holds";
  }
}

// A close from the system (window manager, compositor, Alt+F4) is activity while the saver watches:
// only the password lets it end the saver; without a gate or a watch it ends the process at once.
TEST_F(MainFormTest, ACloseRequestPassesThePasswordGateLikeAKey) {
  // A watching saver agrees the exit and leaves the end to the next frame tick, so its rows have
  // no ExitProc line. The preview does not watch: it ends directly and never sets the exit as
  // requested.
  const struct {
    const char* name;
    std::vector<std::string> parameters;
    bool locks;                      // the system locks the screen itself (the NT family)
    const char* password;            // stored, or none
    std::deque<PromptAnswer> answers;
    Lines calls;
    bool exitRequested;
  } cases[] = {
      {"no password", {"/s"}, false, nullptr, {}, {}, true},
      {"the system locks", {"/s"}, true, "pw", {}, {}, true},
      {"the right password", {"/s"}, false, "pw", {{PromptResult::Ok, "pw"}},
       {"Ask Inserisci la password corrente:"}, true},
      {"a wrong one", {"/s"}, false, "pw", {{PromptResult::Ok, "PW"}}, {"Ask Inserisci la password corrente:"}, false},
      {"cancelled", {"/s"}, false, "pw", {{PromptResult::Cancel, {}}}, {"Ask Inserisci la password corrente:"}, false},
      {"the prompt closed", {"/s"}, false, "pw", {{PromptResult::Closed, {}}},
       {"Ask Inserisci la password corrente:"}, false},
      {"a preview", {"/p", "1234"}, false, "pw", {}, {"ExitProc"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost caseHost;
    caseHost.system_locks_screen = c.locks;
    if (c.password != nullptr) {
      RegWriteString(caseHost.store, SettingsKey, kPasswordValue, EncodeText(c.password, ScrambleKey, ScrambleAlphabet));
    }
    MainForm caseForm(caseHost, catalogue, painter, "Calyx.scr");
    caseHost.parameters = c.parameters;
    caseForm.InitAll();
    caseHost.calls.clear();
    // Queued after start-up, so the first answer belongs to the close request.
    caseHost.answers = c.answers;
    caseForm.CloseRequest();
    EXPECT_EQ(caseHost.calls, c.calls);
    EXPECT_EQ(caseForm.ExitRequested(), c.exitRequested);
    // The preview has already had its ExitProc line compared above, and the tick matters for a
    // watching saver alone.
    if (caseForm.saver().Watching()) {
      caseHost.calls.clear();
      caseForm.FrameTick();
      EXPECT_EQ(caseHost.calls, c.exitRequested ? Lines{"ExitProc"} : Lines{}) << "at the next frame tick";
    }
  }
}

TEST_F(MainFormTest, AGateFailureIsReportedAndTheEventDropped) {
  host.system_locks_screen = false;
  StartSaver();
  // Stored after start-up and still reported, so the gate reads the password at the event and not
  // once at the start.
  StoreDword(kPasswordValue);
  host.record_screen_size = false;
  form.FormKeyPress();
  form.FormMouseMove(0, 0);
  const std::string report = Failed("Invalid data type for 'password'.");
  // One report for the key and one for the move: the first failure does not stop the saver from
  // handling later events.
  EXPECT_EQ(host.calls, (Lines{report, report}));
  EXPECT_FALSE(form.ExitRequested());
}

// A front end whose system has screen-saver hosts that start savers into a window of theirs.
class HostingHost : public RecordingHost, public HostWindows {
 public:
  HostWindows* Hosting() override { return this; }
  std::string WindowVariable() override { return window_variable; }
  // Window 404 plays the one that does not exist. The line is recorded before the throw, so the
  // attempt stays visible. The size differs from the 640 by 480 screen, which shows where the form
  // takes its size from.
  Size Attach(uint32_t window) override {
    calls.push_back("Attach " + std::to_string(window));
    if (window == 404) throw NoSuchWindow(window);
    return {320, 240};
  }
  void LogFailure(std::string_view text) override { calls.push_back("LogFailure " + std::string(text)); }

  std::string window_variable;
};

TEST_F(MainFormTest, AHostsRunDrawsIntoItsWindowWithoutWatchGateOrBoxes) {
  // A hosted run reads the parameters first and then the clock, and it neither sets a title nor
  // hides the pointer. The window is 42 from the variable, 0 for the root window, or the number
  // after -window-id.
  const struct {
    std::vector<std::string> parameters;
    std::string variable;
    const char* stored;
    Lines steps;
    // A priority on the command line goes before the stored one: 100 gives 59 although 75 is
    // stored, which alone gives 109. A priority of 200 gives -141, which reads as 4294967155.
    uint32_t interval;
  } cases[] = {
      {{"-root"}, "0x2a", nullptr, {"ProcessParameters", "MillisecondsSinceMidnight", "Attach 42"}, 159},
      {{"--root"}, "", "75", {"ProcessParameters", "MillisecondsSinceMidnight", "Attach 0"}, 109},
      {{"-window-id", "9", "--priority", "100"}, "", "75",
       {"ProcessParameters", "MillisecondsSinceMidnight", "Attach 9"}, 59},
      {{"-root", "--priority", "200"}, "", nullptr,
       {"ProcessParameters", "MillisecondsSinceMidnight", "Attach 0"}, 4294967155u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters[0]);
    HostingHost hosting;
    if (c.stored != nullptr) RegWriteString(hosting.store, SettingsKey, kPriorityValue, c.stored);
    hosting.parameters = c.parameters;
    hosting.window_variable = c.variable;
    MainForm hosted(hosting, catalogue, painter, "calyx");
    hosted.InitAll();
    EXPECT_EQ(hosting.calls, c.steps);
    EXPECT_EQ(hosted.saver().FrameIntervalMs(), c.interval);
    EXPECT_EQ(hosted.RunMode(), rmHosted);
    EXPECT_EQ(hosted.saver().ScreenSize().width, 320);
    EXPECT_FALSE(hosted.saver().Watching());
    hosting.calls.clear();
    // In a watching saver the first of these corner moves would agree the exit.
    for (int i = 0; i < 20; ++i) hosted.FormMouseMove(0, 0);
    hosted.FormKeyPress();
    // Called directly, because with a priority of 200 the clock would bring no frame tick.
    hosted.FrameTick();
    EXPECT_TRUE(hosting.calls.empty()) << "the host watches the input and locks";
    EXPECT_FALSE(hosted.saver().ChangedRects().empty());
    hosting.placed_window_gone = true;
    // The interval and its slack give the reset tick time to run even when it waits for a frame.
    // It has to notice the lost window by itself in the row without frame ticks.
    hosting.RunClock(hosted, hosting.now + kResetInterval + kResetSlack);
    EXPECT_EQ(hosting.calls, Lines{"ExitProc"}) << "its window gone";
  }
}

TEST_F(MainFormTest, AHostsRunTellsItsFailuresOnTheErrorStreamAndEnds) {
  // The message names the window as it was given: 0x194 is the missing window 404, yet the text
  // keeps the hexadecimal form and the variable's name.
  const struct {
    std::vector<std::string> parameters;
    std::string variable;
    std::string failure;
  } cases[] = {
      {{"-window-id", "404"}, "", "Cannot draw into -window-id 404: no such window."},
      {{"-root"}, "0x194", "Cannot draw into XSCREENSAVER_WINDOW=0x194: no such window."},
      {{"-window-id", "x"}, "", "not a window id: x."},
      {{"-root", "--priority"}, "", "--priority needs a value."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    HostingHost hosting;
    hosting.parameters = c.parameters;
    hosting.window_variable = c.variable;
    MainForm hosted(hosting, catalogue, painter, "calyx");
    hosted.InitAll();
    // Guards the index below, which would wrap around on a shorter list. Only the last two lines
    // are compared, so the test leaves open how far start-up got before the failure.
    ASSERT_GE(hosting.calls.size(), 2u);
    EXPECT_EQ(hosting.calls[hosting.calls.size() - 2], "LogFailure " + c.failure);
    EXPECT_EQ(hosting.calls.back(), "ExitProc");
  }
}

TEST_F(MainFormTest, AHostsRunTellsWhatWasWrongWithItsSpeedAndRunsAtTheSpeedItCanFind) {
  // Each faulty source gives way to the next one: "fast" on the command line falls back to the
  // stored 75 and its 109 ms, and a stored value of the wrong type falls back to 50 and its 159
  // ms.
  const struct {
    std::vector<std::string> parameters;
    bool storedOfTheWrongType;
    std::string problem;
    uint32_t interval;
  } cases[] = {
      {{"-root"}, true, "Invalid data type for 'Priority'; 50 is used.", 159},
      {{"-root", "--priority", "fast"}, false, "--priority: 'fast' is not a valid integer value.", 109},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    HostingHost hosting;
    if (c.storedOfTheWrongType) {
      hosting.store.document().SetValue(RootedKey(SettingsKey.substr(1)), kPriorityValue,
                                        {ValueType::Dword, std::string("\x32\0\0\0", 4)});
    } else {
      RegWriteString(hosting.store, SettingsKey, kPriorityValue, "75");
    }
    hosting.parameters = c.parameters;
    MainForm hosted(hosting, catalogue, painter, "calyx");
    hosted.InitAll();
    // The problem is told before the window is attached, and no ExitProc follows: unlike a bad
    // window id, a bad speed does not end the run.
    EXPECT_EQ(hosting.calls, (Lines{"ProcessParameters", "MillisecondsSinceMidnight", "LogFailure " + c.problem,
                                    "Attach 0"}));
    EXPECT_EQ(hosted.saver().FrameIntervalMs(), c.interval);
  }
}

TEST_F(MainFormTest, TheScreenSaverSwitchesRunTheirModesWhereHostsAlsoExist) {
  HostingHost hosting;
  hosting.parameters = {"/s"};
  // The variable is set as a host would set it, but without a host's option it must not turn /s
  // into a hosted run.
  hosting.window_variable = "0x2a";
  MainForm saver(hosting, catalogue, painter, "calyx");
  saver.InitAll();
  EXPECT_EQ(saver.RunMode(), rmSaver);
  Lines steps = Then(kSaverSteps);
  // The parameters are therefore asked for twice, here and again in their usual place after
  // HidePointer, and no Attach line may appear.
  steps.insert(steps.begin(), "ProcessParameters");  // looked through for a host's options first
  EXPECT_EQ(hosting.calls, steps);
}

}  // namespace
}  // namespace calyx
