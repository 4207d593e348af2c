#include "ActionSheet.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Wide enough for a phone's width, no wider than reads well on a tablet.
constexpr int sheetWidth = 400;
} // namespace

ActionSheet::ActionSheet(const QString &title, const QString &cancelButtonTitle,
                         const QString &destructiveButtonTitle, const QStringList &otherButtonTitles,
                         QObject *context, ChoiceHandler onChosen)
    : SheetOverlay(Placement::Menu, sheetWidth)
    , titleText(title)
    , context(context)
    , hasContext(context != nullptr)
    , onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("actionSheet"));
    setStyleSheet(sheetStyle() + QStringLiteral("#actionSheetTitle { padding: 12px 16px; }"));
    if (!destructiveButtonTitle.isEmpty()) {
        destructiveIndex = int(titles.size());
        titles.append(destructiveButtonTitle);
    }
    titles.append(otherButtonTitles);
    if (!cancelButtonTitle.isEmpty()) {
        cancelIndex = int(titles.size());
        titles.append(cancelButtonTitle);
    }

    auto *column = new QVBoxLayout(card());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(margin);
    auto *group = new QFrame(card());
    group->setProperty("group", true);
    groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    column->addWidget(group);
    if (!title.isEmpty()) {
        auto *label = new QLabel(title, group);
        label->setObjectName(QStringLiteral("actionSheetTitle"));
        label->setProperty("quiet", true);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        groupLayout->addWidget(label);
        headerPosition = 1;
    }

    for (int index = 0; index < titles.size(); ++index) {
        const bool isCancel = index == cancelIndex;
        QWidget *parent = group;
        if (isCancel) {
            // The cancel button sits on a card of its own below the others.
            parent = new QFrame(card());
            parent->setProperty("group", true);
            auto *cancelLayout = new QVBoxLayout(parent);
            cancelLayout->setContentsMargins(0, 0, 0, 0);
            column->addWidget(parent);
        }
        auto *button = new QPushButton(titles.at(index), parent);
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("separated", !isCancel && (index > 0 || headerPosition > 0));
        if (isCancel)
            button->setProperty("role", QStringLiteral("cancel"));
        else if (index == destructiveIndex)
            button->setProperty("role", QStringLiteral("destructive"));
        connect(button, &QPushButton::clicked, this, [this, index] { dismissWithClickedButtonIndex(index); });
        parent->layout()->addWidget(button);
    }
    // A sheet of nothing but a cancel button needs no empty card above it.
    group->setVisible(groupLayout->count() > 0);
}

void ActionSheet::setHeaderView(QWidget *view)
{
    view->setParent(groupLayout->parentWidget());
    groupLayout->insertWidget(headerPosition, view);
    groupLayout->parentWidget()->show();
    // The first button now has something above it.
    if (QLayoutItem *item = groupLayout->itemAt(headerPosition + 1); item && item->widget())
        item->widget()->setProperty("separated", true);
    ++headerPosition;
}

ActionSheet *ActionSheet::showInView(std::unique_ptr<ActionSheet> sheet, QWidget *view)
{
    return static_cast<ActionSheet *>(present(std::move(sheet), view, true));
}

ActionSheet *ActionSheet::showFromRect(std::unique_ptr<ActionSheet> sheet, const QRect &rect, QWidget *view,
                                       bool animated)
{
    sheet->setAnchor(view, rect);
    return static_cast<ActionSheet *>(present(std::move(sheet), view, animated));
}

void ActionSheet::dismissWithClickedButtonIndex(int index)
{
    if (dismissed)
        return;
    dismissed = true;
    // A handler whose context has gone would reach into a deleted screen.
    if (onChosen && (!hasContext || context))
        onChosen(index);
    dismissSheet();
}

void ActionSheet::cancel()
{
    if (cancelIndex != noButton)
        dismissWithClickedButtonIndex(cancelIndex);
}
