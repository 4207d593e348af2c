#include "PlainShare.h"

#include "ComposeViewController.h"
#include "ShareContent.h"

ComposeViewController *PlainShare::present(SocialService service, const SettingsStore &store, const Bundle &bundle,
                                           Screen &from)
{
    return ComposeViewController::present(ShareContent::composeSheet(service, store, bundle), from, true);
}
