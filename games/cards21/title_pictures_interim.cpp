// INTERIM until the shell's title pictures land: empty pictures, which the game skips when it puts them.
#include "title_pictures.h"

const Picture& balloon_picture(int)
{
    static const Picture none;
    return none;
}

const Picture& emblem_picture(int)
{
    static const Picture none;
    return none;
}

void title_pictures(PictureList&) {}
