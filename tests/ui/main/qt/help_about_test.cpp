/*
 * Tests the help window, the opening of web addresses, the about box, the drawn pictures and how
 * F1 picks a help page. Where an address would be opened, a UrlCatcher is registered with
 * QDesktopServices for the schemes in play, so each opening is recorded instead of reaching the
 * desktop, and the handlers are unset again before the catcher goes out of scope. Two tests save
 * images through ArtefactPath so they can be looked at by eye. The last test uses the
 * MainWindowTest fixture, whose Start must return 0 before main is touched.
 */
#include <QDesktopServices>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "main_fixture.h"
#include "model/texts.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
#include "support/artefacts.h"
#include "ui/main/main_rules.h"
#include "ui/main/qt/frm_about.h"
#include "ui/main/qt/help_window.h"

namespace kelvrin::testing {
namespace {

// Receives the addresses the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // One entry per call to Open, in call order; the tests count entries to count openings.
  QList<QUrl> urls;
 public slots:
  // setUrlHandler names this slot by the string "Open", so renaming it breaks delivery without any
  // compile error.
  void Open(const QUrl& url) { urls.append(url); }
};

// Every resource under :/help must show some text, and every href in its raw HTML must name an
// existing file under :/help, so a link with an anchor or an absolute address would fail here.
TEST(HelpPages, EveryPageLoadsAndEveryLinkResolves) {
  ui::HelpWindow help;
  QDirIterator it(QStringLiteral(":/help"));
  int pages = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    // Keeps only the file name, e.g. ":/help/program.html" becomes "program.html", the form
    // ShowPage takes.
    const QString page = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    help.ShowPage(page);
    ++pages;
    EXPECT_FALSE(help.Browser()->toPlainText().trimmed().isEmpty()) << page.toStdString();
    // Each link names another page of the help.
    QFile file(path);
    // An ASSERT, so an unreadable page ends the test before its links are checked.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (auto m = href.globalMatch(html); m.hasNext();) {
      const QString target = m.next().captured(1);
      EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target)) << target.toStdString();
    }
  }
  // Only a lower bound, so adding pages never breaks the test.
  EXPECT_GE(pages, 7);
  // Following a link stays in the window.
  help.ShowPage(QStringLiteral("index.html"));
  help.FollowLink(QUrl(QStringLiteral("program.html")));
  EXPECT_TRUE(help.Browser()->source().toString().endsWith(QStringLiteral("/help/program.html")));
  // A file address outside the help must be refused: the source stays on the page reached just
  // before.
  help.FollowLink(QUrl(QStringLiteral("file:///etc/passwd")));
  EXPECT_TRUE(help.Browser()->source().toString().endsWith(QStringLiteral("/help/program.html")));
}

// Handlers are set for https, file and javascript, so any wrongly accepted address would reach the
// catcher; only the one https call may arrive. An empty string must also be refused.
TEST(WebAddresses, OnlyHttpAddressesOpen) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
  QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &catcher, "Open");
  EXPECT_FALSE(ui::OpenWebAddress(QStringLiteral("file:///etc/passwd")));
  EXPECT_FALSE(ui::OpenWebAddress(QStringLiteral("javascript:alert(1)")));
  EXPECT_FALSE(ui::OpenWebAddress(QString()));
  EXPECT_TRUE(catcher.urls.isEmpty());
  EXPECT_TRUE(ui::OpenWebAddress(QStringLiteral("https://kelvrin.example.org/")));
  EXPECT_EQ(catcher.urls.size(), 1);
  // Unsetting here keeps later tests from delivering to this catcher once it is destroyed; EXPECT
  // failures do not return early, so this always runs.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("javascript"));
}

TEST(AboutBox, TextsLinkAndUnderline) {
  ui::frmAbout about;
  about.show();
  EXPECT_EQ(about.windowTitle(), ui::UiText(Text::AboutTitle));
  EXPECT_EQ(about.lbl2->text(), ui::UiText(Text::AboutVersion) + QStringLiteral("1.00"));
  EXPECT_TRUE(about.lbl2->text().endsWith(QStringLiteral("1.00")));
  EXPECT_EQ(about.lbl1->text(), ui::UiText(Text::AboutProduct));
  EXPECT_EQ(about.cmdOk->text(), ui::UiText(Text::ButtonOk));
  EXPECT_EQ(about.lblWebLink->text(), QStringLiteral("https://kelvrin.example.org/"));
  // Places in twips at 96 dpi (15 twips a pixel); the right-hand controls
  // move by what the heading needs beyond its box.
  const int excess = about.lbl1->width() - 234;
  EXPECT_GE(excess, 0);
  EXPECT_EQ(about.cmdOk->geometry(), QRect(304 + excess, 192, 84, 25));
  EXPECT_EQ(about.lbl1->geometry().topLeft(), QPoint(83, 17));
  EXPECT_LE(about.lbl1->geometry().right(), about.Picture2->geometry().left());
  const QRect okBefore = about.cmdOk->geometry();
  // A larger window must leave OK where it was, so the layout is fixed, not tied to the window's
  // size.
  about.resize(about.width() + 100, about.height() + 50);
  EXPECT_EQ(about.cmdOk->geometry(), okBefore);
  // The underline: on over the link, off over the bare window.
  QTest::mouseMove(about.lblWebLink, QPoint(5, 5));
  // Sent directly to the label, so the underline logic sees a move whatever the cursor move above
  // delivered.
  QMouseEvent overLink(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
  QApplication::sendEvent(about.lblWebLink, &overLink);
  EXPECT_TRUE(about.lblWebLink->font().underline());
  QMouseEvent overForm(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
  // A move over the form itself, outside the label, must clear the underline.
  QApplication::sendEvent(&about, &overForm);
  EXPECT_FALSE(about.lblWebLink->font().underline());
  // One click opens the address once; the box stays open.
  UrlCatcher catcher;
  // The handler is set only around the click, so only that click is counted.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
  QTest::mouseClick(about.lblWebLink, Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  EXPECT_EQ(catcher.urls.size(), 1);
  EXPECT_TRUE(about.isVisible());
  about.grab().save(QString::fromStdString(kelvrin::testing::ArtefactPath("about_box.png")));
  // Escape hides the box.
  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_FALSE(about.isVisible());
}

TEST(Icons, EveryPictureRendersAtToolbarSize) {
  // True as soon as one pixel has nonzero alpha; a fully transparent or zero-sized image counts as
  // empty.
  auto filled = [](const QPixmap& p) {
    const QImage image = p.toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
  };
  for (const auto& b : ui::kToolbar0)
    EXPECT_TRUE(filled(ui::ToolbarIcon(QLatin1String(b.key)).pixmap(16, 16))) << b.key;
  // Instruction types are numbered from 1 through kInstructionTypeCount inclusive.
  for (int n = 1; n <= kInstructionTypeCount; ++n) EXPECT_TRUE(filled(ui::TypePicture(n, 16))) << n;
  EXPECT_TRUE(filled(ui::JumpMarkPicture(true, 16)));
  EXPECT_FALSE(filled(ui::JumpMarkPicture(false, 16)));  // the blank jump column
  EXPECT_TRUE(filled(ui::ApplicationIcon().pixmap(32, 32)));
  EXPECT_TRUE(filled(ui::AboutPicture()));
  // A sheet of every picture at 16 and 24 pixels, kept for a look.
  // One column of 32 pixels a picture: the first toolbar's, the types', the
  // two jump marks, then room for the application and about pictures.
  QImage sheet(static_cast<int>(ui::kToolbar0.size() + kInstructionTypeCount + 2 + 4) * 32, 80,
               QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  // A 4-pixel margin, then 32 pixels a column.
  int x = 4;
  for (const auto& b : ui::kToolbar0) {
    painter.drawPixmap(x, 4, ui::ToolbarIcon(QLatin1String(b.key)).pixmap(16, 16));
    painter.drawPixmap(x, 28, ui::ToolbarIcon(QLatin1String(b.key)).pixmap(24, 24));
    x += 32;
  }
  for (int n = 1; n <= kInstructionTypeCount; ++n) {
    painter.drawPixmap(x, 4, ui::TypePicture(n, 16));
    painter.drawPixmap(x, 28, ui::TypePicture(n, 24));
    x += 32;
  }
  for (const bool jump : {false, true}) {
    painter.drawPixmap(x, 4, ui::JumpMarkPicture(jump, 16));
    painter.drawPixmap(x, 28, ui::JumpMarkPicture(jump, 24));
    x += 32;
  }
  painter.drawPixmap(x, 4, ui::ApplicationIcon().pixmap(32, 32));
  // Scaled to 48 so it sits beside the 32-pixel application icon within the four spare columns.
  painter.drawPixmap(x + 36, 4, ui::AboutPicture().scaled(48, 48));
  painter.end();
  sheet.save(QString::fromStdString(kelvrin::testing::ArtefactPath("icons_sheet.png")));
}

// F1 chooses the page from the active window; a plain QWidget carrying the editor's object name is
// enough to get the settings page.
TEST_F(MainWindowTest, F1OpensThePageOfTheFocusedWindow) {
  ASSERT_EQ(Start(), 0);
  main->show();
  main->activateWindow();
  QWidget editor;
  editor.setObjectName(QStringLiteral("frmEditorTables"));
  editor.show();
  editor.activateWindow();
  QApplication::setActiveWindow(&editor);
  QTest::keyClick(&editor, Qt::Key_F1);
  ASSERT_NE(main->Help(), nullptr);
  EXPECT_TRUE(main->Help()->Browser()->source().toString().endsWith(QStringLiteral("settings.html")));
  // In the simulator's input box F1 is a terminal key.
  QWidget input;
  input.setObjectName(QStringLiteral("frmDInput"));
  input.show();
  QApplication::setActiveWindow(&input);
  main->Help()->ShowPage(QStringLiteral("index.html"));
  // The index was shown just before, so any page change caused by F1 would show here.
  QTest::keyClick(&input, Qt::Key_F1);
  EXPECT_TRUE(main->Help()->Browser()->source().toString().endsWith(QStringLiteral("index.html")));
  // Help, Online with the main window alone: the index.
  main->mdiArea()->closeAllSubWindows();
  main->Help()->ShowPage(QStringLiteral("main.html"));
  // With no subwindows open, starting from main.html proves the online command moves to the index.
  main->IDM_HELP_ONLINE_Click();
  EXPECT_TRUE(main->Help()->Browser()->source().toString().endsWith(QStringLiteral("index.html")));
  // The help window goes at shut-down.
  EXPECT_TRUE(main->close());
  EXPECT_FALSE(main->Help()->isVisible());
}

}  // namespace
}  // namespace kelvrin::testing

#include "help_about_test.moc"
