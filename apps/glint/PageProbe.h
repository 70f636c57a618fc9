#pragma once

// What the browser build tells its page about the game, for the page's tests and tools: which
// screen is up and, in a level, the level, the moves left and, while the board waits for the
// player, the swap its hint stands for (where its two pieces are on screen). Browser builds only.
class PageProbe {
  public:
    // One line of JSON: {"running":false while in the background, "fading":true while one screen
    // fades into the next, "dialog":true while a dialog or
    // banner is up, "screen":"title"|"list"|"play"|"other", and in a level "level", "moves" and,
    // when a player could swap now, "swap":{"from":[x,y],"to":[x,y]}}.
    static const char* describe();
};
