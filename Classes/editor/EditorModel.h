#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/EditedLevel.h"
#include "editor/EditorBrush.h"

// The level editor's document: the level being edited, painting with a brush in strokes, the
// header fields and goal pairs, undo and redo, and whether anything changed since the last save.
// Every change is one undo step; a stroke (press, drag, release) is one step however many cells
// it paints.
class EditorModel {
  public:
    explicit EditorModel(EditedLevel level = EditedLevel::blank(1));

    const EditedLevel& level() const { return level_; }
    // Replaces the whole level (opening a level): no undo history, nothing unsaved.
    void open(const EditedLevel& level);

    // Painting: a stroke starts, paints cells, and ends. Painting outside a stroke is a stroke of one cell.
    void beginStroke(const EditorBrush& brush);
    void paint(int hash);
    void endStroke();
    // One cell painted as a whole stroke.
    void paintCell(const EditorBrush& brush, int hash);

    // Header fields, each clamped to what the game reads (moves 1..99, colours 1..6, stone switch 0/1,
    // goal type 0..6, level number 1..999999).
    void setLevelNumber(int level);
    void setMoves(int moves);
    void setGems(int gems);
    void setStone(int stone);
    void setType(int type);
    // Goal pairs: (code, count) at index `pair`; adding appends one, removing drops it.
    void setGoalPair(int pair, int code, int count);
    void addGoalPair(int code, int count);
    void removeGoalPair(int pair);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();

    // True when the level differs from what was last opened or saved.
    bool hasUnsavedChanges() const { return level_ != saved_; }
    // Marks the current level as saved.
    void markSaved() { saved_ = level_; }
    // Counts every change made (undo and redo too): a view redraws when it moves.
    int revision() const { return revision_; }

  private:
    void change(const EditedLevel& before);
    // One undo step: applies the change to the level.
    void edit(const std::function<void(EditedLevel&)>& apply);
    void apply(const EditorBrush& brush, int hash);

    EditedLevel level_;
    EditedLevel saved_;
    std::vector<EditedLevel> undo_;
    std::vector<EditedLevel> redo_;
    int revision_ = 0;
    // The running stroke.
    bool stroking_ = false;
    EditorBrush brush_;
    EditedLevel strokeStart_;
    bool strokeAdds_ = true;  // an entry or exit stroke adds cells (else it takes them off)
    bool strokeDecided_ = false;
};
