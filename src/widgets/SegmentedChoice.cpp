#include "SegmentedChoice.h"

#include <QHBoxLayout>
#include <QPushButton>

// The buttons keep to one choice themselves rather than through an
// exclusive button group, which would take every segment but the chosen
// one out of the Tab order.
SegmentedChoice::SegmentedChoice(const QString &accessibleName, const QStringList &titles, QWidget *parent)
    : QFrame(parent)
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
        const int index = int(segments.size());
        connect(segment, &QPushButton::clicked, this, [this, index] { choose(index); });
        row->addWidget(segment, 1);
        segments.append(segment);
    }
    if (!segments.isEmpty())
        segments.first()->setChecked(true);
}

void SegmentedChoice::choose(int index)
{
    for (int segment = 0; segment < segments.size(); ++segment)
        segments.at(segment)->setChecked(segment == index);
    if (index == current)
        return;
    current = index;
    Q_EMIT chosenChanged(index);
}
