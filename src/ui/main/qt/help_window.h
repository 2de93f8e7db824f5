#pragma once
// The help window: the pages written for Kelvrin, compiled in as resources.
// Links between pages stay inside the window; web addresses go to the
// desktop's browser after the address check; nothing else is followed.
#include <QWidget>

class QTextBrowser;
class QUrl;

namespace kelvrin::ui {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows the page ("index.html", "program.html" ...).
  void ShowPage(const QString& page);
  QTextBrowser* Browser() const { return browser_; }
  // Follows a link as a click does.
  void FollowLink(const QUrl& url);

 private:
  QTextBrowser* browser_;
};

}  // namespace kelvrin::ui
