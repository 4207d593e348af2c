#include "ReadableStory.h"

#include "MyTextView.h"

namespace {

QAccessibleInterface *storyInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("MyTextView"))
        return new ReadableStory(static_cast<MyTextView *>(object));
    return nullptr;
}

} // namespace

ReadableStory::ReadableStory(MyTextView *view)
    : QAccessibleWidget(view, QAccessible::StaticText)
{
}

void ReadableStory::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(storyInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

QString ReadableStory::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name)
        return static_cast<MyTextView *>(widget())->readableText();
    if (kind == QAccessible::Description)
        return QObject::tr("Story");
    return QAccessibleWidget::text(kind);
}
