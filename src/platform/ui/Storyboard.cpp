#include "Storyboard.h"

#include "UiLog.h"

Storyboard::Storyboard(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

void Storyboard::registerScene(const QString &identifier, Factory factory)
{
    factories.insert(identifier, std::move(factory));
}

std::unique_ptr<Screen> Storyboard::instantiateViewControllerWithIdentifier(const QString &identifier)
{
    const auto factory = factories.constFind(identifier);
    if (factory == factories.cend()) {
        qCCritical(lcUi) << "The storyboard" << name() << "has no scene named" << identifier;
        Q_ASSERT_X(false, "Storyboard", "unknown scene identifier");
        return nullptr;
    }
    std::unique_ptr<Screen> screen = (*factory)();
    screen->madeBy = this;
    return screen;
}

std::unique_ptr<Screen> Storyboard::instantiateInitialViewController()
{
    return instantiateViewControllerWithIdentifier(initial);
}
