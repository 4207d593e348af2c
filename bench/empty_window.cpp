// The launch benchmark's anchors: a Qt Widgets program that shows one
// window of the game's size and says so, in the game's words, once it is
// drawn. Empty; or, given a picture's path, with one line of text and that
// picture, to show what drawing any text and any picture costs a first
// window.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

class AnchorWindow : public QWidget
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
    AnchorWindow window;
    window.setFixedSize(320, 568);
    if (argc > 1) {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(new QLabel(QStringLiteral("Fill in the blanks, finish the story.")));
        auto *picture = new QLabel;
        picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
        column->addWidget(picture);
    }
    window.show();
    return app.exec();
}
