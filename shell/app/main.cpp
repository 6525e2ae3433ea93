// Korvalis: the program's entry point.
#include <QApplication>
#include <QMainWindow>

namespace {

constexpr int kFrameWidth = 900;   ///< frame size on desktops larger than it
constexpr int kFrameHeight = 540;

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("Korvalis");
    frame.resize(kFrameWidth, kFrameHeight);
    frame.show();
    return app.exec();
}
