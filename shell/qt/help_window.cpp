// The help window over QTextBrowser, showing the pages compiled in under :/help/.
#include "shell/qt/help_window.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

constexpr int kHelpWidth = 560;   ///< room for a page of text without scrolling sideways
constexpr int kHelpHeight = 480;

QPointer<QTextBrowser> helpWindow;

}  // namespace

void OpenHelpWindow(QWidget* owner, const QString& page)
{
    Q_INIT_RESOURCE(help);
    if (!helpWindow) {
        helpWindow = new QTextBrowser(owner);
        helpWindow->setWindowFlags(Qt::Tool);
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        helpWindow->setWindowTitle(QStringLiteral("Korvalis ヘルプ"));
        helpWindow->setOpenExternalLinks(false);
        helpWindow->setSearchPaths({QStringLiteral(":/help")});
        helpWindow->resize(kHelpWidth, kHelpHeight);
    }
    helpWindow->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
    helpWindow->show();
    helpWindow->raise();
}

void CloseHelpWindow()
{
    if (helpWindow)
        helpWindow->close();
}

QString HelpWindowPage()
{
    return helpWindow ? helpWindow->source().fileName() : QString();
}
