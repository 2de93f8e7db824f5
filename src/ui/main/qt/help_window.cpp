/*
 * Shows the compiled-in help pages in a text browser and decides each clicked link itself: web
 * addresses go to OpenWebAddress, links between help pages stay in the browser, and anything else
 * is dropped.
 */
#include "ui/main/qt/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "model/texts.h"
#include "qt/icons.h"
#include "qt/qt_text.h"
#include "ui/main/qt/frm_main.h"

namespace kelvrin::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitResources();
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(UiText(Text::HelpTitle));
  setWindowIcon(ApplicationIcon());
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("txtHelp"));
  // With the browser's own navigation off, every click arrives only as anchorClicked, so
  // FollowLink alone decides where it goes.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(720, 560);
}

void HelpWindow::ShowPage(const QString& page) {
  // A page name is looked up under qrc:/help/, so "index.html" becomes qrc:/help/index.html.
  browser_->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
}

void HelpWindow::FollowLink(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    OpenWebAddress(url.toString());
    return;
  }
  // A page of the help itself, named relative to the page shown.
  const QUrl target = browser_->source().resolved(url);
  // A resolved link outside /help/, or with another scheme, is silently ignored.
  if (target.scheme() == QLatin1String("qrc") && target.path().startsWith(QLatin1String("/help/")))
    browser_->setSource(target);
}

}  // namespace kelvrin::ui
