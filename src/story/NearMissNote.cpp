#include "NearMissNote.h"

#include "Announcer.h"
#include "BlankEditing.h"
#include "DeviceProfile.h"
#include "SpellingPairs.h"
#include "StoryPage.h"

#include <algorithm>

namespace {
// Between the note and the field above it, and the page's edges.
constexpr int noteSpacing = 2;
constexpr int noteMargin = 6;
} // namespace

NearMissNote::NearMissNote(StoryPage &page, const BlankEditing &editing, Announcer &announcer,
                           const DeviceProfile &device)
    : QLabel(tr("Almost: try another form of this word"), page.contentView())
    , editing(editing)
    , announcer(announcer)
    , closeForms(CloseForms::ofWords(SpellingPairs::shipped()))
{
    setObjectName(QStringLiteral("nearMissNote"));
    // It lies over the story's next line: clicks go through to the words and
    // the blanks beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("#nearMissNote { background: #fffdf8; color: #3a3a3a; border: 1px solid #d8ccb4;"
                                 " border-radius: 6px; padding: %1px %2px; font-size: %3px; }")
                      .arg(device.fromPhone(2))
                      .arg(device.fromPhone(6))
                      .arg(device.fromPhone(14)));
    hide();
    connect(&editing, &BlankEditing::answeringChanged, this, &NearMissNote::answeringChanged);
}

void NearMissNote::answeringChanged(bool answering)
{
    hide();
    disconnect(typing);
    if (BlankField *field = editing.blank().field; answering && field)
        typing = connect(field, &BlankField::editedByPlayer, this, &NearMissNote::textEdited);
}

void NearMissNote::textEdited()
{
    const ActiveBlank &blank = editing.blank();
    if (!blank.field || !closeForms.isCloseForm(blank.answer, blank.field->text())) {
        hide();
        return;
    }
    showBelow(*blank.field);
    announcer.announce(text());
}

// Under the field's left edge, kept on the page.
void NearMissNote::showBelow(const BlankField &field)
{
    adjustSize();
    const int rightmost = std::max(noteMargin, parentWidget()->width() - width() - noteMargin);
    move(std::clamp(field.x(), noteMargin, rightmost), field.geometry().bottom() + 1 + noteSpacing);
    raise();
    show();
}
