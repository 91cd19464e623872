// Shared set-up of the pattern dialog tests: temporary data folders, the
// built-in texts, a shape library of named squares, and scripted modal runs
// that always end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pattern/library/shape_library.h"
#include "pattern/library/shape_record.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "support/temp_folders.h"
#include "ui/application.h"
#include "ui/dialog.h"
#include "ui/test_script.h"

namespace patterntest {

// A unit square (black), or a ring (a white square inside a black one).
inline std::unique_ptr<pattern::ShapeRecord> SquareShape(const std::string& name, bool ring = false) {
  auto r = std::make_unique<pattern::ShapeRecord>();
  auto square = [](pattern::ShapePolygon& p, float lo, float hi) {
    p.nodeCount = 4;
    p.nodes[0] = {lo, lo};
    p.nodes[1] = {hi, lo};
    p.nodes[2] = {hi, hi};
    p.nodes[3] = {lo, hi};
  };
  square(r->polygons[0], 0, 1);
  r->fillColours[0] = pattern::kShapeBlack;
  r->polygonCount = 1;
  if (ring) {
    square(r->polygons[1], 0.25f, 0.75f);
    r->fillColours[1] = pattern::kShapeWhite;
    r->polygonCount = 2;
  }
  pattern::SetShapeName(*r, name);
  return r;
}

class PatternDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ui::ensureApplication();
    ui::script::reset();
    shell::LoadDefaultTexts();
    pattern::ShapeRemovalMarks().fill(0);
    pattern::ImportedShape() = {};
    library = folders.user() / "shape.lib";
    shell::WriteUserSetting("Active", "Shape Library", library.string());
    shell::WriteUserSetting("Active", "Unit", "M");
  }
  void TearDown() override {
    ui::script::reset();
    ui::processEvents();
  }

  void StoreShapes(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const pattern::StoreResult r = pattern::StoreShape(library, *SquareShape(name), [] { return true; });
      ASSERT_EQ(r.outcome, pattern::StoreOutcome::kAppended) << name;
    }
  }
  std::vector<std::string> LibraryNames() const { return pattern::ListShapeNames(library).names; }

  // The next modal run gets `steps`; the dialog is closed afterwards when
  // the steps (or a failed assertion) left it open.
  static void OnNextDialog(std::function<void(ui::Dialog)> steps) {
    ui::script::onNextModal([steps](ui::Dialog dlg) {
      struct Closer {
        ui::Dialog d;
        ~Closer() {
          if (ui::isAlive(d)) ui::closeDialog(d);
        }
      } closer{dlg};
      steps(dlg);
    });
  }

  testsupport::TempFolders folders;
  std::filesystem::path library;
};

} // namespace patterntest
