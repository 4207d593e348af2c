#include "PlainShare.h"

#include "ComposeViewController.h"
#include "ShareContent.h"

ComposeViewController *PlainShare::present(SocialService service, const ShareContent &content, Screen &from)
{
    return ComposeViewController::present(content.composeSheet(service), from, true);
}
