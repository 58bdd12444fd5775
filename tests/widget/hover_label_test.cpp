// SPDX-License-Identifier: GPL-3.0-or-later
// The hover labels: while the mouse pointer rests on a data set's file name,
// a yellow label repeats the name 10 pixels right of the pointer.
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/program_fixture.h"

namespace {

class HoverLabel : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    qtScreen->setDataSetText(0, "/home/user/logs/office.txt", "");
    qtScreen->setDataSetText(1, "/home/user/logs/lab.txt", "");
  }

  QLabel *tip(int set) { return mainWindow().fileTip[set]; }
  QLineEdit *name(int set) { return mainWindow().fileName[set]; }

  // A point of a name control, in the coordinates the tips are placed in.
  QPoint inTipArea(int set, QPoint inName) { return name(set)->mapTo(tip(set)->parentWidget(), inName); }

  void pointAt(int set, QPoint inName) { QCursor::setPos(name(set)->mapToGlobal(inName)); }

  bool shown(int set) { return !tip(set)->isHidden(); }
};

TEST_F(HoverLabel, FollowsThePointerOverTheNameAndHidesWhenItLeaves) {
  for (int set : {0, 1}) {
    SCOPED_TRACE(set);
    const QPoint over(name(set)->width() / 3, name(set)->height() / 2);
    pointAt(set, over);
    ASSERT_EQ(QCursor::pos(), name(set)->mapToGlobal(over)) << "the platform cannot move the pointer";
    qtScreen->refreshHoverLabels(true, true);

    EXPECT_TRUE(shown(set));
    EXPECT_FALSE(shown(1 - set)) << "the pointer is not over the other name";
    EXPECT_EQ(tip(set)->text(), name(set)->text());
    EXPECT_EQ(tip(set)->pos(), inTipArea(set, over) + QPoint(10, 0));
    EXPECT_EQ(tip(set)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
    EXPECT_TRUE(tip(set)->autoFillBackground());
    EXPECT_GE(tip(set)->width(), tip(set)->sizeHint().width()) << "the name is cut";

    // It follows the pointer along the name.
    const QPoint further(name(set)->width() / 2, name(set)->height() / 3);
    pointAt(set, further);
    qtScreen->refreshHoverLabels(true, true);
    EXPECT_EQ(tip(set)->pos(), inTipArea(set, further) + QPoint(10, 0));

    pointAt(set, {name(set)->width() / 2, name(set)->height() + 15});
    qtScreen->refreshHoverLabels(true, true);
    EXPECT_FALSE(shown(set));
    EXPECT_TRUE(tip(set)->text().isEmpty());
  }
}

TEST_F(HoverLabel, OnlyTheInsideOfTheNameCounts) {
  const int w = name(0)->width(), h = name(0)->height();
  const struct {
    QPoint at;
    bool inside;
  } points[] = {
      {{0, h / 2}, false}, {{1, h / 2}, true},     {{w - 1, h / 2}, true}, {{w, h / 2}, false}, {{w / 2, 0}, false},
      {{w / 2, 1}, true},  {{w / 2, h - 1}, true}, {{w / 2, h}, false},    {{-5, -5}, false},
  };
  for (const auto &p : points) {
    SCOPED_TRACE(std::to_string(p.at.x()) + "," + std::to_string(p.at.y()));
    pointAt(0, p.at);
    qtScreen->refreshHoverLabels(true, false);
    EXPECT_EQ(shown(0), p.inside);
  }
}

TEST_F(HoverLabel, WithoutTheFirstDataSetBothHideAndWithoutTheSecondItsLabelStays) {
  pointAt(1, {5, 5});
  qtScreen->refreshHoverLabels(true, true);
  ASSERT_TRUE(shown(1));

  // Without the second data set its label is left as it is, wherever the pointer is.
  pointAt(0, {5, 5});
  qtScreen->refreshHoverLabels(true, false);
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_EQ(tip(1)->text(), name(1)->text());

  qtScreen->refreshHoverLabels(false, true);
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));
}

} // namespace
