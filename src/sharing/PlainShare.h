#pragma once

#include "SocialService.h"

class ComposeViewController;
class Screen;
class ShareContent;

// The share the settings screen offers: the service's sheet with the game's
// post, whether or not the service can be reached. It pays nothing and
// reports nothing; a post that cannot go out is only logged.
class PlainShare
{
public:
    static ComposeViewController *present(SocialService service, const ShareContent &content, Screen &from);
};
