#pragma once

#include <QString>

// Why a lookup or the opening of the ratings page failed: a domain, a code
// within it and a sentence for the log.
struct ZolvaneError
{
    static inline const QString domain = QStringLiteral("ZolvaneErrorDomain");
    static inline const QString httpDomain = QStringLiteral("HTTPResponseErrorDomain");
    // The request itself failed: no connection, a timeout, an answer too large.
    static inline const QString requestDomain = QStringLiteral("ZolvaneRequestErrorDomain");
    static inline const QString jsonDomain = QStringLiteral("ZolvaneJSONErrorDomain");

    enum Code {
        BundleIdDoesNotMatchAppStore = 1,
        ApplicationNotFoundOnAppStore = 2,
        ApplicationIsNotLatestVersion = 3,
        CouldNotOpenRatingPage = 4,
    };

    QString errorDomain;
    int code = 0;
    QString description;

    bool operator==(const ZolvaneError &) const = default;
};
