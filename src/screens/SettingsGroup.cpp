/*
 * Stacks a heading over a card and appends full-width buttons to that card on request. The
 * constructor fixes the row height and builds an empty card; each addRow call then puts a hairline
 * before every row but the first and returns the button, which the caller connects to its own
 * action.
 */
#include "SettingsGroup.h"

#include "Button.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Rows start their titles this far in, and the hairlines between them too.
constexpr int rowInset = 16;
} // namespace

SettingsGroup::SettingsGroup(const QString &heading, int rowHeight, QWidget *parent)
    : QWidget(parent)
    , rowHeight(rowHeight)
    , headingLabel(new QLabel(heading.toUpper(), this))
    , card(new QWidget(this))
    , rows(new QVBoxLayout(card))
{
    headingLabel->setObjectName(QStringLiteral("groupHeading"));
    headingLabel->setContentsMargins(rowInset, 0, rowInset, 0);
    // A hidden label takes no room in the column, so a group without a heading begins at its card.
    headingLabel->setVisible(!heading.isEmpty());
    card->setObjectName(QStringLiteral("groupCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(headingLabel);
    column->addWidget(card);
}

Button *SettingsGroup::addRow(const QString &title, const QString &name)
{
    // The separator goes in before a row, never after it, so the last row needs no special case:
    // three rows give two hairlines.
    if (rows->count() > 0) {
        // The hairline starts under the titles, not at the card's edge.
        auto *gap = new QHBoxLayout;
        gap->setContentsMargins(rowInset, 0, 0, 0);
        auto *hairline = new QWidget(card);
        hairline->setObjectName(QStringLiteral("rowSeparator"));
        hairline->setAttribute(Qt::WA_StyledBackground);
        hairline->setFixedHeight(1);
        gap->addWidget(hairline);
        rows->addLayout(gap);
    }
    // The card is the parent, so the button is deleted with the group and callers must not delete
    // it.
    auto *row = new Button(card);
    row->setObjectName(name);
    row->setText(title);
    row->setFixedHeight(rowHeight);
    row->setContentHorizontalAlignment(Qt::AlignLeft);
    row->setTitleEdgeInsets(QMargins(rowInset, 0, rowInset, 0));
    rows->addWidget(row);
    return row;
}
