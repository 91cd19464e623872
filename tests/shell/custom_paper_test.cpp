#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/paper_sizes.h"

#include "shell/settings/settings_storage.h"
#include "support/shown_messages.h"
#include "support/temp_folders.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <fstream>

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(PaperSizeTable, KeysTakeTheFirstSixTrimmedCharacters) {
  struct Case { const char* item; int w, h; bool lock; };
  const Case cases[] = {
      {"A3", 842, 1191, false},          {"A4", 595, 842, false},
      {"  A4  ", 595, 842, false},       {"A4 SEF", 595, 842, false},
      {"A5 SEF", 420, 595, false},       {"A6 SEF", 297, 420, true},
      {"A4XL 216x420mm", 612, 1191, true}, // key "A4XL 2"
      {"Mug 90 big", 255, 695, false},   // a custom name beginning with a key
      {"A4BC 2x", 612, 907, true},
  };
  for (const Case& c : cases) {
    const PaperSizeEntry* e = FindPaperSize(c.item);
    ASSERT_NE(e, nullptr) << c.item;
    EXPECT_EQ(e->widthPt, c.w) << c.item;
    EXPECT_EQ(e->heightPt, c.h) << c.item;
    EXPECT_EQ(e->trayLock, c.lock) << c.item;
  }
  EXPECT_EQ(FindPaperSize("a4"), nullptr); // case-sensitive
  EXPECT_EQ(FindPaperSize("Label"), nullptr);
  EXPECT_EQ(FindPaperSize("A44"), nullptr);
}

TEST(PaperSizeTable, StandardListByPrinterModel) {
  using V = std::vector<std::string>;
  const V small = {"A4XL 216x420mm", "A4", "A5 SEF", "A6 SEF"};
  const V large = {"A3", "A4XL 216x420mm", "A4", "A4 SEF", "A5 SEF", "A6 SEF"};
  EXPECT_EQ(StandardPaperItems("C711WT"), small);
  EXPECT_EQ(StandardPaperItems("ES7411WT"), small);
  EXPECT_EQ(StandardPaperItems("Pro9420WT"), large);
  EXPECT_EQ(StandardPaperItems("C920WT"), large);
  EXPECT_EQ(StandardPaperItems("Pro8432WT"), large);
}

TEST(CustomPaperRecord, ClassByWidth) {
  EXPECT_EQ(PaperClassCode(612.28), "0");
  EXPECT_EQ(PaperClassCode(612.29), "5");
  EXPECT_EQ(PaperClassCode(700), "5");
  EXPECT_EQ(PaperClassCode(841.99), "5");
  EXPECT_EQ(PaperClassCode(842), "9");
}

TEST(CustomPaperRecord, WrittenWithItsMasks) {
  CustomPaperRecord label{"Label", 283.5, 567, "0", 0, 0, 0, 0};
  EXPECT_EQ(FormatCustomPaperRecord(label),
            "Label^283.50000^567.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
  CustomPaperRecord wide{"Wide", 842, 1191, "9", 12.96f, 12.96f, 12.96f, 13.08f};
  EXPECT_EQ(FormatCustomPaperRecord(wide),
            "Wide^ 842.00000^1191.00000^9^  12.96000^  12.96000^  12.96000^  13.08000");

  const CustomPaperRecord back = ParseCustomPaperRecord(FormatCustomPaperRecord(wide));
  EXPECT_EQ(back.name, "Wide");
  EXPECT_DOUBLE_EQ(back.widthPt, 842);
  EXPECT_EQ(back.classCode, "9");
  EXPECT_NEAR(back.bottom, 13.08, 1e-9);
  const CustomPaperRecord empty = ParseCustomPaperRecord("");
  EXPECT_EQ(empty.name, "");
  EXPECT_EQ(empty.classCode, "");
}

TEST(CustomPaperRecord, ListedByClassForTheModel) {
  struct Case { const char* cls; const char* model; bool listed; };
  const Case cases[] = {
      {"0", "C711WT", true},     {"5", "C711WT", false},     {"9", "C711WT", false},
      {"5", "Pro9420WT", true},  {"9", "C920WT", true},      {"5", "Pro8432WT", true},
      {"9", "Pro8432WT", false}, {"", "C711WT", true}, // an empty record lists an empty name
  };
  for (const Case& c : cases) EXPECT_EQ(CustomPaperSuitsModel(c.cls, c.model), c.listed) << c.cls << " " << c.model;
}

TEST(CustomPaperRecord, NamesThatTheFormatCannotCarryAreRefused) {
  EXPECT_TRUE(IsValidCustomPaperName("Label 2"));
  EXPECT_FALSE(IsValidCustomPaperName(""));
  EXPECT_FALSE(IsValidCustomPaperName("   "));
  EXPECT_FALSE(IsValidCustomPaperName("a^b"));
  EXPECT_FALSE(IsValidCustomPaperName("a\rb"));
  EXPECT_FALSE(IsValidCustomPaperName("a\nb"));
}

// Counts the times a file of a folder is written: replaced by a rename (the
// safe rewrite) or closed after writing in place. Reading does not count.
class FileWrites {
public:
  explicit FileWrites(const std::filesystem::path& file)
      : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), name_(file.filename().string()) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  FileWrites(const FileWrites&) = delete;
  FileWrites& operator=(const FileWrites&) = delete;
  ~FileWrites() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Watching() const { return fd_ >= 0; }

  // The writes since the last call.
  int Take() {
    int count = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (const char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && name_ == event->name) ++count;
        if (event->mask & IN_Q_OVERFLOW) ++count; // lost events: more than one write in any case
        at += sizeof(inotify_event) + event->len;
      }
    }
    return count;
  }

private:
  int fd_;
  std::string name_;
};

class CustomPaperStore : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  static CustomPaperRecord Named(const char* name, double w = 283.5, double h = 567) {
    return CustomPaperRecord{name, w, h, PaperClassCode(w), 0, 0, 0, 0};
  }
};

TEST_F(CustomPaperStore, SavesCountUpFromAMissingNumber) {
  SaveCustomPaper(Named("Label"));
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "1");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom1").substr(0, 6), "Label^");
  SaveCustomPaper(Named("Tag"));
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "2");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom2").substr(0, 4), "Tag^");
}

// A name stands for one paper: a save under a stored name replaces that
// record in its place, so the list, a settings file and the job, which all
// find a paper by its name, take the size saved last.
TEST_F(CustomPaperStore, ASaveUnderAStoredNameReplacesItsRecord) {
  SaveCustomPaper(Named("Label", 283.5, 567));
  SaveCustomPaper(Named("Tag"));
  EXPECT_TRUE(SaveCustomPaper(Named("Label", 425.25, 709)));
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "2");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom1"), FormatCustomPaperRecord(Named("Label", 425.25, 709)));
  EXPECT_EQ(CustomPaperNames("C711WT"), (std::vector<std::string>{"Label", "Tag"}));
  ASSERT_TRUE(FindCustomPaper("Label"));
  EXPECT_DOUBLE_EQ(FindCustomPaper("Label")->widthPt, 425.25);

  // Records of one name that an earlier version stored twice (it appended a
  // paper saved again): the name stands for the later record, the newer
  // paper, listed once where that record is; a save replaces that record.
  WriteUserSetting("Papers", "Number", "3");
  WriteUserSetting("Papers", "Custom3", FormatCustomPaperRecord(Named("Label", 300, 400)));
  EXPECT_DOUBLE_EQ(FindCustomPaper("Label")->widthPt, 300);
  EXPECT_EQ(CustomPaperNames("C711WT"), (std::vector<std::string>{"Tag", "Label"}));
  SaveCustomPaper(Named("Label", 200, 400));
  EXPECT_DOUBLE_EQ(FindCustomPaper("Label")->widthPt, 200);
  EXPECT_EQ(ReadUserSetting("Papers", "Custom3"), FormatCustomPaperRecord(Named("Label", 200, 400)));
  EXPECT_EQ(ReadUserSetting("Papers", "Custom1"), FormatCustomPaperRecord(Named("Label", 425.25, 709)));
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "3");
  // The later record is listed only where the printer takes it: it stands
  // for the name there too.
  WriteUserSetting("Papers", "Custom3", FormatCustomPaperRecord(Named("Label", 700, 400)));
  EXPECT_EQ(CustomPaperNames("C711WT"), (std::vector<std::string>{"Tag"}));
  EXPECT_EQ(CustomPaperNames("Pro9420WT"), (std::vector<std::string>{"Tag", "Label"}));
}

TEST_F(CustomPaperStore, DeleteClosesUpAndMatchesWholeNames) {
  SaveCustomPaper(Named("Label"));
  SaveCustomPaper(Named("Label 2"));
  SaveCustomPaper(Named("Label 3"));
  EXPECT_TRUE(DeleteCustomPaper("Label 2"));
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "2");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom1").substr(0, 6), "Label^");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom2").substr(0, 8), "Label 3^");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom3"), "");
  EXPECT_FALSE(DeleteCustomPaper("Label 9"));
  EXPECT_FALSE(DeleteCustomPaper(""));
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "2");
}

TEST_F(CustomPaperStore, ChosenItemMatchesTheWholeName) {
  SaveCustomPaper(Named("Label 2", 300, 400));
  SaveCustomPaper(Named("Label", 200, 300));
  const auto label = FindCustomPaper("Label");
  ASSERT_TRUE(label);
  EXPECT_DOUBLE_EQ(label->widthPt, 200); // not the record of "Label 2"
  EXPECT_FALSE(FindCustomPaper("Lab"));
  EXPECT_FALSE(FindCustomPaper(""));
}

TEST_F(CustomPaperStore, NamesFollowTheModel) {
  SaveCustomPaper(Named("Narrow", 283.5));
  SaveCustomPaper(Named("Mid", 700));
  SaveCustomPaper(Named("Wide", 900));
  EXPECT_EQ(CustomPaperNames("C711WT"), (std::vector<std::string>{"Narrow"}));
  EXPECT_EQ(CustomPaperNames("Pro8432WT"), (std::vector<std::string>{"Narrow", "Mid"}));
  EXPECT_EQ(CustomPaperNames("Pro9420WT"), (std::vector<std::string>{"Narrow", "Mid", "Wide"}));
}

TEST_F(CustomPaperStore, MarginsReadAndWrittenInHundredths) {
  WriteDefaultMargins();
  StoredMargins m = ReadStoredMargins();
  EXPECT_FLOAT_EQ(m.top, 12.96f);
  EXPECT_FLOAT_EQ(m.bottom, 13.07f);
  WriteStoredMargins(m);
  // 100 x the single-precision 12.96, up to 15 digits (the reader drops the blank).
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296.0000038147");
}

// A "Number" far beyond the records stored could only add empty entries,
// each of which used to cost a read of the whole file.
TEST_F(CustomPaperStore, AHostileNumberListsOnlyTheStoredRecords) {
  SaveCustomPaper(Named("Label"));
  SaveCustomPaper(Named("Tag"));
  for (const char* number : {"1000000000", "99999", "1e300"}) {
    SCOPED_TRACE(number);
    WriteUserSetting("Papers", "Number", number);
    EXPECT_EQ(CustomPaperNames("C711WT"), (std::vector<std::string>{"Label", "Tag"}));
    EXPECT_TRUE(FindCustomPaper("Tag"));
  }
  // A missing record inside the count still reads as an empty one.
  WriteUserSetting("Papers", "Number", "3");
  WriteUserSetting("Papers", "Custom3", "Wide^900^900^0");
  WriteUserSetting("Papers", "Custom2", "");
  EXPECT_EQ(CustomPaperNames("C711WT"), (std::vector<std::string>{"Label", "", "Wide"}));
}

// With "Number" at or beyond the most records the list reads, a save used to
// go to one key past them every time: no list showed it and the next save
// overwrote it. It goes to the first key the list reads that holds no paper.
TEST_F(CustomPaperStore, SavesBeyondTheLargestCountGoWhereTheListReads) {
  const struct {
    const char* number;
    std::vector<const char*> before; // Custom1, Custom2, ...
    std::vector<std::string> listed; // after saving "New" and "Newer"
  } cases[] = {
      {"100000", {"Label", "Tag"}, {"Label", "Tag", "New", "Newer"}},
      {"1000000000", {"Label", "Tag"}, {"Label", "Tag", "New", "Newer"}},
      {"1e300", {"Label", "", "Tag"}, {"Label", "New", "Tag", "Newer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    std::filesystem::remove(UserIniFile());
    std::vector<platform::IniEdit> records{{"Papers", "Number", c.number}};
    int key = 0;
    for (const char* name : c.before)
      records.push_back({"Papers", "Custom" + std::to_string(++key), *name ? FormatCustomPaperRecord(Named(name)) : ""});
    ASSERT_TRUE(WriteUserSettings(records));
    EXPECT_TRUE(SaveCustomPaper(Named("New")));
    EXPECT_TRUE(SaveCustomPaper(Named("Newer")));
    EXPECT_EQ(CustomPaperNames("C711WT"), c.listed);
    EXPECT_EQ(ReadUserSetting("Papers", "Number"), c.number);
  }
}

// Every key the list reads holds a paper: a save is refused and writes nothing.
TEST_F(CustomPaperStore, ASaveIntoAFullListIsRefused) {
  {
    std::ofstream ini(UserIniFile(), std::ios::binary);
    ini << "[Papers]\r\nNumber=" << kMostCustomPapers << "\r\n";
    const std::string label = FormatCustomPaperRecord(Named("Label"));
    for (int i = 1; i <= kMostCustomPapers; ++i) ini << "Custom" << i << "=" << label << "\r\n";
  }
  const auto before = std::filesystem::last_write_time(UserIniFile());
  const auto size = std::filesystem::file_size(UserIniFile());
  EXPECT_FALSE(SaveCustomPaper(Named("New")));
  EXPECT_EQ(std::filesystem::last_write_time(UserIniFile()), before);
  EXPECT_EQ(std::filesystem::file_size(UserIniFile()), size);
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), std::to_string(kMostCustomPapers));
}

// The kept records, the emptied keys and "Number" are one write: thousands of
// records close up at once, and a read-only file gives one failure, not one
// per key.
TEST_F(CustomPaperStore, DeleteRewritesThePapersOnce) {
  std::vector<platform::IniEdit> records{{"Papers", "Number", "4000"}};
  for (int i = 1; i <= 4000; ++i)
    records.push_back({"Papers", "Custom" + std::to_string(i), FormatCustomPaperRecord(Named(i % 2 ? "Odd" : "Even"))});
  ASSERT_TRUE(WriteUserSettings(records));
  FileWrites writes(UserIniFile());
  ASSERT_TRUE(writes.Watching());
  ASSERT_TRUE(DeleteCustomPaper("Odd"));
  EXPECT_EQ(writes.Take(), 1);
  EXPECT_EQ(ReadUserSetting("Papers", "Number"), "2000");
  EXPECT_EQ(CustomPaperNames("C711WT"), std::vector<std::string>{"Even"}); // one name, one item
  EXPECT_EQ(ReadUserSetting("Papers", "Custom2000").substr(0, 5), "Even^");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom2001"), "");
  EXPECT_EQ(ReadUserSetting("Papers", "Custom4000"), "");

  testsupport::ShownMessages messages;
  ::chmod(UserIniFile().c_str(), 0444);
  EXPECT_TRUE(DeleteCustomPaper("Even"));
  ::chmod(UserIniFile().c_str(), 0644);
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(platform::IniReadValue(UserIniFile(), "Papers", "Number").value, "2000"); // nothing lost
  EXPECT_EQ(CustomPaperNames("C711WT"), std::vector<std::string>{}); // the delete is in force for the run
}

} // namespace
} // namespace shell
