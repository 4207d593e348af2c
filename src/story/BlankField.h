#pragma once

#include <QLineEdit>

// The field over one blank of the story, where the player types the answer:
// red while open; green, disabled and showing the answer once answered. It
// tells the screen when the player starts and stops answering, presses Done,
// and changes the text; text the program sets is not reported.
class BlankField : public QLineEdit
{
    Q_OBJECT
public:
    // tag is the blank's number, from 1 in text order, of count in the
    // story.
    BlankField(int tag, int count, const QFont &font, QWidget *parent);

    int tag() const { return blankTag; }
    // Gives the widget that holds the fields their colours, which each field
    // inherits: red while open, green once answered (answered fields are the
    // disabled ones). Set field by field, they would cost a palette each.
    static void colourFieldsIn(QWidget *holder);
    // Whether the field is inside one of its own events, the only place it
    // sends its signals from.
    bool isHandlingEvent() const { return eventDepth > 0; }
    // Shows the answer and turns the field green and disabled.
    void setAnswered(const QString &answer);
    // The same, keeping the text the player wrote.
    void markAnswered();

Q_SIGNALS:
    void didBeginEditing(BlankField *field);
    void didEndEditing(BlankField *field);
    // The Done key (Return).
    void shouldReturn(BlankField *field);
    void editedByPlayer(BlankField *field);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isTypedCharacter(const QEvent *event) const;
    bool takeTypedCharacter(QEvent *event);
    // What a screen reader says of it: its place and whether it is answered,
    // never its length or letters, which are sold as hints.
    void nameForReaders();

    int blankTag;
    int blankCount;
    int eventDepth = 0;
};
