#include "Announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawn in no colour at all, so the line is heard and never seen.
    QPalette unseen = palette();
    unseen.setColor(QPalette::WindowText, Qt::transparent);
    setPalette(unseen);
    setAccessibleDescription(tr("News of the game"));
}

void Announcer::announce(const QString &message)
{
    setText(message);
    setAccessibleName(message);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
