#include "SegmentedChoice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

SegmentedChoice::SegmentedChoice(const QString &accessibleName, const QStringList &titles, QWidget *parent)
    : QFrame(parent)
    , group(new QButtonGroup(this))
{
    setProperty("segmented", true);
    setAccessibleName(accessibleName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString &title : titles) {
        auto *segment = new QPushButton(title, this);
        segment->setProperty("segment", true);
        segment->setCheckable(true);
        segment->setAccessibleName(title);
        segment->setAccessibleDescription(accessibleName);
        // Where it stands, for its corners and the rule before it.
        segment->setProperty("position", segments.isEmpty()                  ? QStringLiteral("first")
                                         : segments.size() + 1 == titles.size() ? QStringLiteral("last")
                                                                                : QStringLiteral("middle"));
        group->addButton(segment, int(segments.size()));
        row->addWidget(segment, 1);
        segments.append(segment);
    }
    if (!segments.isEmpty())
        segments.first()->setChecked(true);
    connect(group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            Q_EMIT chosenChanged(index);
    });
}

int SegmentedChoice::chosen() const
{
    return group->checkedId();
}
