// A player's services.ini as anything could have written it: read over the
// shipped defaults as the game reads them, and every setting the game asks
// for tried in every form a setting can have. A value in a host's form
// never adds a user, a path or a query to the store addresses built on it,
// and a web address is always an http(s) one with a host.

#include "AppIdentity.h"
#include "AppStoreURLs.h"
#include "Bundle.h"
#include "FuzzProcess.h"
#include "Requirement.h"
#include "ScratchFolder.h"
#include "ServiceSettings.h"
#include "UrlOpener.h"

#include <QList>
#include <QUrlQuery>

#include <cstddef>
#include <cstdint>

namespace {

using Form = ServiceSettings::Form;

// How the game reads a setting, beside the form of its value.
enum class Reading { Value, Number, WebAddress, Host };

struct Setting
{
    const char *group;
    const char *key;
    Reading reading;
};

// Every setting the game reads.
const Setting settings[] = {
    {"AdNetworkA", "applicationId", Reading::Value},     {"AdNetworkB", "applicationId", Reading::Value},
    {"AdNetworkB", "developerId", Reading::Value},       {"RewardedVideo", "applicationId", Reading::Value},
    {"RewardedVideo", "applicationSignature", Reading::Value}, {"RewardedVideo", "reward", Reading::Number},
    {"MoreGames", "applicationToken", Reading::Value},   {"MoreGames", "secret", Reading::Value},
    {"Analytics", "apiKey", Reading::Value},             {"PushBackend", "applicationId", Reading::Value},
    {"PushBackend", "clientKey", Reading::Value},        {"CrossPromotion", "server", Reading::WebAddress},
    {"Sharing", "link", Reading::WebAddress},            {"Store", "webHost", Reading::WebAddress},
    {"Store", "lookupHost", Reading::Host},              {"Store", "ratingsHost", Reading::Host},
};

// Made once: a form's pattern is compiled on its first use. The host form
// comes last.
const QList<Form> &forms()
{
    static const QList<Form> all = {Form::lowerHex(24),    Form::lowerHex(32),         Form::lowerHex(40),
                                    Form::decimalDigits(9), Form::upperAlphanumeric(20), Form::alphanumeric(40),
                                    Form::wholeNumber(),   Form::webAddress(),         Form::hostAndPort()};
    return all;
}

const Form &hostForm()
{
    return forms().last();
}

void checkStoreAddresses(const QString &host)
{
    constexpr quint64 appStoreID = 987654321;
    const QUrl lookup = AppStoreURLs::lookupURL(host, QStringLiteral("us"), 0, AppIdentity::bundleID);
    if (lookup.isValid()) {
        requireThat(lookup.scheme() == QLatin1String("http") && !lookup.host().isEmpty() && lookup.userInfo().isEmpty()
                        && lookup.path() == QLatin1String("/us/lookup") && !lookup.hasFragment()
                        && QUrlQuery(lookup).queryItemValue(QStringLiteral("bundleId")) == AppIdentity::bundleID
                        && QUrlQuery(lookup).queryItems().size() == 1,
                    "a lookup address asks the configured host about this game and nothing else");
    }
    for (const float systemVersion : {6.1f, 7.0f}) {
        const QUrl ratings = AppStoreURLs::ratingsURL(host, systemVersion, appStoreID);
        if (!ratings.isValid())
            continue;
        const bool appPage = ratings.path() == QStringLiteral("/app/id%1").arg(appStoreID) && !ratings.hasQuery();
        const bool reviewsPage = ratings.path() == QLatin1String("/WebObjects/MZStore.woa/wa/viewContentsUserReviews")
            && QUrlQuery(ratings).queryItemValue(QStringLiteral("id")) == QString::number(appStoreID);
        requireThat(ratings.scheme() == QLatin1String("itms-apps") && ratings.userInfo().isEmpty()
                        && !ratings.hasFragment() && (appPage || reviewsPage),
                    "a ratings address is the store's page of this game on the configured host");
    }
}

// Every form is tried on every setting; then the setting is read as the
// game reads it.
void checkSetting(const ServiceSettings &services, const Setting &setting)
{
    const QString group = QString::fromLatin1(setting.group);
    const QString key = QString::fromLatin1(setting.key);
    for (const Form &form : forms()) {
        if (const std::optional<QString> value = services.value(group, key, form))
            requireThat(!value->isEmpty() && value->trimmed() == *value, "a setting handed out is trimmed and set");
    }
    switch (setting.reading) {
    case Reading::Value:
        break;
    case Reading::Number:
        if (const std::optional<int> number = services.number(group, key))
            requireThat(*number >= 0 && *number <= 999999, "a number setting is a whole number within its range");
        break;
    case Reading::WebAddress:
        if (const std::optional<QUrl> address = services.webAddress(group, key))
            requireThat(UrlOpener::isWebAddress(*address), "a web address setting is an http(s) address with a host");
        break;
    case Reading::Host:
        if (const std::optional<QString> host = services.value(group, key, hostForm()))
            checkStoreAddresses(*host);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    FuzzProcess::start((*argv)[0], FuzzProcess::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder profile;
    static const QString defaults =
        Bundle::shipped().pathForResource(QStringLiteral("services"), QStringLiteral("ini"));
    const QString overrides = profile.write(ServiceSettings::fileName(),
                                            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    const ServiceSettings services(defaults, overrides);
    for (const Setting &setting : settings)
        checkSetting(services, setting);
    return 0;
}
