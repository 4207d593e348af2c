// The launch benchmark's anchor: an empty Qt Widgets program that shows one
// window of the game's size and says so, in the game's words, once it is
// drawn.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!std::exchange(drawn, true))
            QTimer::singleShot(0, [] { std::fputs("On screen\n", stderr); });
    }

private:
    bool drawn = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    EmptyWindow window;
    window.setFixedSize(320, 568);
    window.show();
    return app.exec();
}
