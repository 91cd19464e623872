// The script hook's message boxes, file dialogs and documents, and the
// clipboard.
#include "ui_fixture.h"

#include "ui/desktop.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

using namespace uitest;

// Each case queues an answer, or none when scripted is 0. Unanswered boxes take a default: IdOk
// for Ok and OkCancel, IdYes for YesNo and YesNoCancel. Every call adds one record holding the
// text, caption, icon, buttons and answer.
TEST_F(UiTest, MessageBoxTakesTheScriptedAnswerAndIsRecorded) {
  struct Case {
    ui::MsgIcon icon;
    ui::MsgButtons buttons;
    int scripted; // 0: none scripted
    int expected;
  } cases[] = {
      {ui::MsgIcon::Error, ui::MsgButtons::Ok, 0, ui::IdOk},
      {ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, ui::IdCancel, ui::IdCancel},
      {ui::MsgIcon::Warning, ui::MsgButtons::OkCancel, 0, ui::IdOk},
      {ui::MsgIcon::Question, ui::MsgButtons::YesNo, ui::IdNo, ui::IdNo},
      {ui::MsgIcon::Question, ui::MsgButtons::YesNo, 0, ui::IdYes},
      {ui::MsgIcon::Information, ui::MsgButtons::YesNoCancel, ui::IdCancel, ui::IdCancel},
      {ui::MsgIcon::None, ui::MsgButtons::YesNoCancel, 0, ui::IdYes},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    if (c.scripted) ui::script::onNextMessageBox(c.scripted);
    // The index makes each text distinct, and the second line checks that multi-line text is
    // recorded as given.
    const std::string text = "Failed to write to:- " + std::to_string(i) + "\nline two";
    EXPECT_EQ(ui::messageBox(text, "Quillmere Pro", c.icon, c.buttons), c.expected);
    // Records are cleared only in SetUp and TearDown, so they build up across the loop: i + 1
    // after case i.
    ASSERT_EQ(ui::script::shownMessages().size(), i + 1);
    const auto& shown = ui::script::shownMessages().back();
    EXPECT_EQ(shown.text, text);
    EXPECT_EQ(shown.caption, "Quillmere Pro");
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(shown.answer, c.expected);
  }
}

// A message box raised from inside a dialog's command, answered by script.
TEST_F(UiTest, MessageBoxFromACallbackInsideAModalRun) {
  // The box is raised during the click's Command handling, so the answer has to be queued before
  // the click.
  ui::Dialog d = newDialog();
  ui::addButton(d, 1, "Delete", {0, 0, 60, 24});
  int answer = 0;
  runScripted(
      d,
      [&](ui::Dialog dlg, const ui::Message& m) {
        if (m.kind == ui::Msg::Command && m.id == 1) {
          answer = ui::messageBox("Really?", "", ui::MsgIcon::Question, ui::MsgButtons::YesNo);
          ui::closeDialog(dlg);
        }
        return 0;
      },
      [](ui::Dialog dlg) {
        ui::script::onNextMessageBox(ui::IdNo);
        ui::user::click(dlg, 1);
      });
  EXPECT_EQ(answer, ui::IdNo);
  // Exactly one box was shown, and its caption is recorded exactly as passed.
  ASSERT_EQ(ui::script::shownMessages().size(), 1u);
  EXPECT_EQ(ui::script::shownMessages()[0].caption, "");
}

// Answers are used in the order they were queued: the first open gets the path, and the save gets
// "". The third call finds nothing queued and also returns "". All three calls are recorded, with
// their kind, options and answer.
TEST_F(UiTest, FileDialogsAnswerFromTheScriptOrCancel) {
  ui::FileDialogOptions o;
  o.title = "Open";
  o.filters = {{"Images", "*.png;*.jpg"}, {"All files", "*.*"}};
  o.folder = "/tmp";
  o.defaultExt = "png";
  ui::script::onNextFileDialog("/tmp/picture.png");
  ui::script::onNextFileDialog("");
  EXPECT_EQ(ui::chooseOpenFile({}, o), "/tmp/picture.png");
  EXPECT_EQ(ui::chooseSaveFile({}, o), "");
  EXPECT_EQ(ui::chooseOpenFile({}, o), ""); // nothing scripted: cancelled offscreen
  const auto& shown = ui::script::shownFileDialogs();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FALSE(shown[0].save);
  EXPECT_TRUE(shown[1].save);
  EXPECT_EQ(shown[0].options.filters.size(), 2u);
  EXPECT_EQ(shown[0].options.folder, "/tmp");
  EXPECT_EQ(shown[0].answer, "/tmp/picture.png");
}

TEST_F(UiTest, DocumentsAreRecordedOffscreenAndClipboardRoundTrips) {
  // A named document is opened and recorded; an empty name is refused and never enters the record.
  EXPECT_TRUE(ui::openDocument("QLMPro.chm"));
  EXPECT_FALSE(ui::openDocument(""));
  EXPECT_EQ(ui::script::openedDocuments(), (std::vector<std::string>{"QLMPro.chm"}));
  ui::setClipboardText("Cost report\r\nToner: 1.23");
  // The clipboard returns the text unchanged, CRLF included.
  EXPECT_EQ(ui::clipboardText(), "Cost report\r\nToner: 1.23");
  const ui::Size desk = ui::desktopSize();
  EXPECT_GT(desk.w, 0);
  EXPECT_GT(desk.h, 0);
}
