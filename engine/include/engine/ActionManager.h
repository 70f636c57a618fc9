#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Node;

// Advances the actions of every node, once per frame. Nodes are visited in the order they first got
// an action, and each node's actions in the order they were started. Actions started during this
// pass (from a call-back) take their first step in the next frame. A node's actions advance only
// while it is running; removing, stopping or freeing nodes from inside an action is safe.
class ActionManager {
  public:
    // Steps every running action by dt; finished actions are stopped and dropped.
    void update(float dt);
    // Forgets every node (their actions are dropped without stop()); used when the loop is reset.
    void clear();
    // Seconds during which no action of a running node changes anything (infinity without any).
    double quietTime() const;
    // Number of nodes that have actions.
    size_t nodeCount() const;

  private:
    friend class Node;

    void add(Node* node);
    void remove(Node* node);
    void compact();

    std::vector<Node*> nodes_;
    bool updating_ = false;
    unsigned long long pass_ = 0;
};

}  // namespace engine
