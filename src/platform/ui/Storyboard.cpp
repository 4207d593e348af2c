#include "Storyboard.h"

#include "UiLog.h"

Storyboard &Storyboard::storyboardWithName(const QString &name)
{
    static QHash<QString, Storyboard> storyboards;
    return storyboards[name];
}

void Storyboard::registerScene(const QString &identifier, Factory factory)
{
    factories.insert(identifier, std::move(factory));
}

std::unique_ptr<Screen> Storyboard::instantiateViewControllerWithIdentifier(const QString &identifier) const
{
    const auto factory = factories.constFind(identifier);
    if (factory == factories.cend()) {
        qCWarning(lcUi) << "The storyboard has no scene named" << identifier;
        return nullptr;
    }
    return (*factory)();
}

std::unique_ptr<Screen> Storyboard::instantiateInitialViewController() const
{
    return instantiateViewControllerWithIdentifier(initial);
}
