#include "engine/ActionManager.h"

#include <algorithm>
#include <limits>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

void ActionManager::add(Node* node) {
    node->actionSlot_ = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
}

void ActionManager::remove(Node* node) {
    // Only called from the node's destructor; the hole is closed by the next compaction.
    if (node->actionSlot_ >= 0 && static_cast<size_t>(node->actionSlot_) < nodes_.size() &&
        nodes_[node->actionSlot_] == node) {
        nodes_[node->actionSlot_] = nullptr;
    }
    node->actionSlot_ = -1;
}

void ActionManager::update(float dt) {
    updating_ = true;
    ++pass_;
    const size_t nodeCount = nodes_.size();  // nodes that get their first action now wait a frame
    for (size_t i = 0; i < nodeCount && i < nodes_.size(); ++i) {  // clear() may run inside an action
        Node* raw = nodes_[i];
        if (!raw || !raw->isRunning()) continue;
        Ref<Node> node(raw);  // an action may remove the node; keep it alive for this pass
        for (size_t j = 0; j < node->actions_.size(); ++j) {
            Ref<Action> action = node->actions_[j];
            if (!action || action->startedInPass_ == pass_) continue;
            action->step(dt);
            if (action->isDone() && j < node->actions_.size() && node->actions_[j] == action) {
                node->actions_[j] = nullptr;
                action->stop();
            }
            if (!node->isRunning()) break;  // left the stage: the rest waits until it is back
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    size_t out = 0;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node* node = nodes_[i];
        if (!node) continue;
        auto& list = node->actions_;
        list.erase(std::remove(list.begin(), list.end(), Ref<Action>()), list.end());
        if (list.empty()) {
            node->actionSlot_ = -1;
            continue;
        }
        node->actionSlot_ = static_cast<int>(out);
        nodes_[out++] = node;
    }
    nodes_.resize(out);
}

void ActionManager::clear() {
    for (Node* node : nodes_) {
        if (!node) continue;
        for (auto& action : node->actions_) {
            if (action) action->target_ = nullptr;
        }
        node->actions_.clear();
        node->actionSlot_ = -1;
    }
    nodes_.clear();
}

double ActionManager::quietTime() const {
    double quiet = std::numeric_limits<double>::infinity();
    for (const Node* node : nodes_) {
        if (!node || !node->isRunning()) continue;
        for (const Ref<Action>& action : node->actions_) {
            if (!action) continue;
            quiet = std::min(quiet, static_cast<double>(action->quietTime()));
            if (quiet <= 0.0) return 0.0;
        }
    }
    return quiet;
}

size_t ActionManager::nodeCount() const {
    return static_cast<size_t>(
        std::count_if(nodes_.begin(), nodes_.end(), [](Node* n) { return n != nullptr; }));
}

}  // namespace engine
