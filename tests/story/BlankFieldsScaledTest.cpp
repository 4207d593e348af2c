#include "StoryScreenHarness.h"

#include "ScaledWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Where each blank's word was laid out, in the story window's points: the
// runs the story sets in the blanks' own black.
QList<QRectF> blankWordRects(QTextEdit *text, QWidget *window)
{
    const QTextDocument *document = text->document();
    const QPointF documentOrigin = text->viewport()->mapTo(window, QPointF(0, 0));
    QList<QRectF> words;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QPointF blockOrigin = document->documentLayout()->blockBoundingRect(block).topLeft() + documentOrigin;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            if (run.charFormat().foreground().color() != QColor(Qt::black))
                continue;
            const int start = run.position() - block.position();
            const QTextLine line = block.layout()->lineForTextPosition(start);
            const qreal left = line.cursorToX(start);
            words.append(QRectF(blockOrigin + QPointF(left, line.y()),
                                QSizeF(line.cursorToX(start + run.length()) - left, line.height())));
        }
    }
    return words;
}

struct WindowCase
{
    const char *name;
    QSize window;
};

class BlankFieldsScaled : public ::testing::TestWithParam<WindowCase>
{
};

// However the player sizes the window, every field lies on its word, and
// the player clicks and types into the one they see.
TEST_P(BlankFieldsScaled, SitOnTheirWordsAndTakeClicksAndKeys)
{
    StoryScreenHarness screen;
    screen.open(1, 1);
    ScreenWindow *content = screen.window.get();
    ScaledWindow window(content, 1);
    window.show();
    window.resize(GetParam().window);
    const qreal scale = ScaledWindow::fit(content->size(), GetParam().window).scale;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.scale() == scale; }));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QTransform toWindow = content->graphicsProxyWidget()->sceneTransform() * window.viewportTransform();

    QList<BlankField *> blanks = screen.blanks();
    std::sort(blanks.begin(), blanks.end(), [](auto *a, auto *b) { return a->tag() < b->tag(); });
    const QList<QRectF> words = blankWordRects(screen.textView(), content);
    ASSERT_EQ(blanks.size(), words.size());
    ASSERT_GE(blanks.size(), 3);
    // Fields are placed in whole points: each covers its word, to the pixel,
    // and reaches at most a point past it.
    const qreal point = std::max(1.0, scale);
    for (qsizetype i = 0; i < blanks.size(); ++i) {
        const QRectF field = toWindow.mapRect(QRectF(blanks[i]->mapTo(content, QPointF(0, 0)), blanks[i]->size()));
        const QRectF word = toWindow.mapRect(words[i]);
        QString seen;
        QDebug(&seen) << "blank" << i + 1 << field << "word" << word;
        EXPECT_TRUE(field.adjusted(-1, -1, 1, 1).contains(word)) << qPrintable(seen);
        EXPECT_TRUE(word.adjusted(-point - 1, -point - 1, point + 1, point + 1).contains(field)) << qPrintable(seen);
    }

    for (BlankField *blank : std::as_const(blanks)) {
        screen.page()->setContentOffset(QPointF(0, qBound(0.0, blank->y() - 100.0, screen.page()->maximumOffsetY())));
        const QPointF centre = toWindow.map(QPointF(blank->mapTo(content, blank->rect().center())));
        QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, centre.toPoint());
        EXPECT_TRUE(blank->hasFocus()) << "blank " << blank->tag();
        QTest::keyClicks(&window, QStringLiteral("zq"));
        EXPECT_EQ(blank->text(), QStringLiteral("zq")) << "blank " << blank->tag();
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_FALSE(blank->hasFocus()) << "blank " << blank->tag();
        QTest::qWait(ScrollView::scrollAnimationMilliseconds + 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BlankFieldsScaled,
                         ::testing::Values(WindowCase{"three_quarters", {240, 426}},
                                           WindowCase{"one_and_a_half", {480, 852}},
                                           WindowCase{"two_and_a_half", {800, 1420}},
                                           WindowCase{"wide_with_margins", {1000, 700}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
