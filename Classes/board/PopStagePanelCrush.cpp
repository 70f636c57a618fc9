// Elimination and crushing, and what the special pieces do when they are destroyed.
#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/ParticleSystem.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"
#include "ui/MotionEffect.h"
#include "ui/MotionPanel.h"
#include "ui/RatingPanel.h"
#include "ui/ShakeAction.h"

namespace {
constexpr int kBoardSize = 9;
constexpr float kSweepStep = 0.05f;  // a line sweep reaches one cell farther every 0.05 s
constexpr float kColourSweepDelay = 0.6f;
constexpr int kShakeStrength = 8;
constexpr float kShakeTime = 0.1f;
constexpr float kCoverBurstLife = 2.0f;
constexpr float kCrushBurstLife = 3.0f;
constexpr float kStreakTime = 0.8f;
constexpr int kZStreak = 200;

bool isAdjacencyReason(int reason) {
    return reason == CRUSH_REASON_SWAP || reason == CRUSH_REASON_DROP || reason == CRUSH_REASON_COLOR;
}

// Places a node in a layer and removes it after `life` seconds.
void addForAWhile(engine::Node* layer, const engine::Ref<engine::Node>& node, const engine::Vec2& at,
                  float life, int z = 0) {
    if (!layer || !node) return;
    node->setPosition(at);
    layer->addChild(node, z);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create()));
}
}  // namespace

long PopStagePanel::createEliminateGroup() {
    ++groupCount;
    groupFlyTimes.push_back(0.0);
    return groupCount;
}

void PopStagePanel::eliminateBlocks(const std::vector<engine::Ref<ColorBlock>>& blocks,
                                    std::vector<magicAdd>& adds) {
    disableUserOp();
    if (adds.empty() && !SoundUtils::playCombo(std::max(comboCount, 1))) --comboCount;
    // A copy: the hits may change the caller's list through the reports they trigger.
    const std::vector<engine::Ref<ColorBlock>> pieces = blocks;
    for (const auto& piece : pieces) crushBlock(piece.get(), 0.0f);
    engine::Node* container = getBlockPanel();
    for (const magicAdd& add : adds) {
        if (ColorBlock* heading = getBlockByTargetPos(add.row, add.col)) {
            heading->changeType(BLOCK_GEM, heading->getTypeID(), add.magic);
        } else if (container) {
            auto special = ColorBlock::createFixedGemWithMagic(add.row, add.col, add.typeId, add.magic, this);
            container->addChild(special);
            special->showMagicBurst();
        }
        switch (add.magic) {
            case MAGIC_CROSS:
                SoundUtils::playGetCross();
                break;
            case MAGIC_WILDCARD:
                SoundUtils::playGetWildCard();
                break;
            case MAGIC_COL:
            case MAGIC_ROW:
                SoundUtils::playGetLine();
                break;
            default:
                break;
        }
    }
    adds.clear();
    startEliminateAndDropSchedule();
}

void PopStagePanel::crushBlock(ColorBlock* block, float delay) {
    if (!block) return;
    block->doCrushWithDelay(delay);
    addToEliminatingList(block);
}

void PopStagePanel::crushBlock(ColorBlock* block, float delay, int reason) {
    if (!block) return;
    block->setCrushReason(reason, 0);
    crushBlock(block, delay);
}

void PopStagePanel::pruneEliminatingList() {
    std::erase_if(eliminatingList,
                  [](const engine::Weak<ColorBlock>& weak) { return weak.get() == nullptr; });
}

void PopStagePanel::addToEliminatingList(ColorBlock* block) {
    // Freed pieces can never be crushed again, so they leave the list: it stays as long as the
    // pieces still on the board, across levels and retries.
    pruneEliminatingList();
    for (const auto& weak : eliminatingList) {
        if (weak.get() == block) {
            engine::log("CRUSH MORE THAN ONE TIME...POSITION: %d, %d, Cover Level: %d", block->getRow(),
                        block->getCol(), block->getCoverLevelTotal());
            return;
        }
    }
    eliminatingList.emplace_back(block);
}

bool PopStagePanel::damageOnPosition(int row, int col, float delay, int reason) {
    ColorBlock* block = getBlock(row, col);
    if (!block) return false;
    const int kind = block->getBlockType();
    if (kind == BLOCK_SYMBOL) return true;  // sweeps pass over treasures
    if (kind < BLOCK_GEM || kind > BLOCK_COOKIE) return false;
    if (!block->canCrush()) return false;
    crushBlock(block, delay, reason);
    return true;
}

std::vector<ColorBlock*> PopStagePanel::getCrushableBlockByAdjacent(ColorBlock* block) const {
    std::vector<ColorBlock*> neighbours;
    const int row = block->getRow();
    const int col = block->getCol();
    for (const auto& cell : {std::pair{row, col - 1}, {row, col + 1}, {row + 1, col}, {row - 1, col}}) {
        ColorBlock* n = getBlock(cell.first, cell.second);
        if (n && n->canCrushByAdjacent()) neighbours.push_back(n);
    }
    return neighbours;
}

void PopStagePanel::onCrushBlockCallBack(ColorBlock* block, coverCrushInfo info) {
    if (!block) return;
    const engine::Ref<ColorBlock> keep(block);
    const int row = block->getRow();
    const int col = block->getCol();
    const engine::Vec2 centre = FindUtils::getBlockPosition(row, col);
    if (!block->isDead()) {
        showCoverBurstAt(centre, info);
        return;
    }
    addScoreAt(row, col, block->getScore());
    if (block->isGem()) {
        groundGroup = block->getGroupID();
        doCrushGround(row, col);
        groundGroup = 0;
    }
    addCollectionAt(block, block->getGoalMatchList());
    showCrushBurstAt(centre, block->getBlockType(), block->getTypeID());
    if (block->isGem() && isAdjacencyReason(block->getCrushReason())) {
        const long group = block->getGroupID();
        for (ColorBlock* neighbour : getCrushableBlockByAdjacent(block)) {
            if (neighbour->addCrushSourceGroup(group)) crushBlock(neighbour, 0.0f, CRUSH_REASON_ADJACENT);
        }
    }
    if (block->getMagicType() != MAGIC_NONE)
        onFireMagic(block->getMagicType(), row, col, block->getTargetType());
}

void PopStagePanel::doCrushGround(int row, int col) {
    GroundBlock* ground = getGround(row, col);
    if (ground && ground->canCrush()) ground->onCrush();
}

void PopStagePanel::onCrushGroundCallBack(GroundBlock* ground, int) {
    if (!ground || !ground->isDead()) return;
    const engine::Ref<GroundBlock> keep(ground);
    addScoreAt(ground->getRow(), ground->getCol(), ground->getScore());
    addCollectionAt(ground, {ground->getType()});
}

void PopStagePanel::addScoreAt(int, int, int points) {
    if (auto* rating = getRatingPanel()) rating->addScore(points);
}

void PopStagePanel::showCoverBurstAt(const engine::Vec2& point, coverCrushInfo info) {
    std::string file;
    switch (info.type) {
        case COVER_EGG:
            file = "particle/crush_egg_" + std::to_string(info.level) + ".plist";
            break;
        case COVER_IRON:
            file = "particle/crush_iron.plist";
            break;
        case COVER_WOOD:
            file = "particle/crush_wood.plist";
            break;
        case COVER_COOKIE:
            file = "particle/crush_dessert_" + std::to_string(info.level) + ".plist";
            break;
        default:
            return;
    }
    addForAWhile(childLayer(kTagBurstPanel), engine::ParticleSystem::create(file), point, kCoverBurstLife);
}

void PopStagePanel::showCrushBurstAt(const engine::Vec2& point, int baseType, int) {
    engine::Node* layer = childLayer(kTagBurstPanel);
    engine::Ref<engine::ParticleSystem> particle;
    switch (baseType) {
        case BLOCK_GEM: {
            particle = ParticleUtils::getGemCrushParticle();
            auto aura = FindUtils::getAura();
            if (layer && aura) {
                aura->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                aura->setPosition(point);
                layer->addChild(aura, 1);
                aura->runAction(engine::Sequence::create(
                    engine::Spawn::create(
                        engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                                   engine::ScaleTo::create(1.2f, 2.5f)),
                        engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(0.7f),
                                                 engine::FadeOut::create(0.2f))),
                    engine::RemoveSelf::create()));
            }
            break;
        }
        case BLOCK_SYMBOL:
        case BLOCK_BIRD:
            particle = ParticleUtils::getEggBurstParticle();
            break;
        case BLOCK_COOKIE:
            particle = ParticleUtils::getCookieBurstParticle();
            break;
        default:
            return;
    }
    addForAWhile(layer, particle, point, kCrushBurstLife);
}

// ---------------------------------------------------------------------------------------------
// Special pieces

void PopStagePanel::onFireMagic(int magic, int row, int col, int targetType) {
    const bool verticalSwap = swapCells.colA == swapCells.colB;
    auto lines = [&](std::initializer_list<int> cols, std::initializer_list<int> rows) {
        shakeScreen(kShakeStrength);
        for (int c : cols) removeColFrom(row, c, magic);
        for (int r : rows) removeRowFrom(r, col, magic);
        SoundUtils::playMagicLine();
    };
    switch (magic) {
        case MAGIC_COL:
        case MAGIC_WILDCARD_COL:
            lines({col}, {});
            break;
        case MAGIC_ROW:
        case MAGIC_WILDCARD_ROW:
            lines({}, {row});
            break;
        case MAGIC_CROSS:
        case MAGIC_LINE_LINE:
        case MAGIC_WILDCARD_CROSS:
            lines({col}, {row});
            break;
        case MAGIC_LINE_CROSS:
            if (verticalSwap) {
                lines({col, col - 1, col + 1}, {row});
            } else {
                lines({col}, {row, row - 1, row + 1});
            }
            break;
        case MAGIC_CROSS_CROSS:
            lines({col, col - 1, col + 1}, {row, row - 1, row + 1});
            break;
        case MAGIC_WILDCARD:
            clearTypeFrom(row, col, targetType);
            SoundUtils::playLaser();
            break;
        case MAGIC_WILDCARD_WILDCARD:
            clearTypeFrom(row, col, -1);
            SoundUtils::playLaser();
            break;
        default:
            break;
    }
}

void PopStagePanel::removeRowFrom(int row, int col, int type) {
    const engine::Vec2 from = FindUtils::getBlockPosition(row, col);
    addLineAnimation(from, from - engine::Vec2(Utils::getDisplayHeight(), 0.0f), type);
    for (int d = 1; col - d >= 0 || col + d < kBoardSize; ++d) {
        if (col - d >= 0) damageOnPosition(row, col - d, d * kSweepStep, CRUSH_REASON_LINE);
        if (col + d < kBoardSize) damageOnPosition(row, col + d, d * kSweepStep, CRUSH_REASON_LINE);
    }
}

void PopStagePanel::removeColFrom(int row, int col, int type) {
    if (row < 0 || row >= kBoardSize || col < 0 || col >= kBoardSize) return;
    const engine::Vec2 from = FindUtils::getBlockPosition(row, col);
    addLineAnimation(from, from - engine::Vec2(0.0f, Utils::getDisplayHeight()), type);
    for (int d = 1; row - d >= 0 || row + d < kBoardSize; ++d) {
        if (row - d >= 0) damageOnPosition(row - d, col, d * kSweepStep, CRUSH_REASON_LINE);
        if (row + d < kBoardSize) damageOnPosition(row + d, col, d * kSweepStep, CRUSH_REASON_LINE);
    }
}

void PopStagePanel::clearTypeFrom(int row, int col, int colour) {
    if (colour == 0) {
        colour = getAvailableTypeForClear();
        if (colour == -1) return;  // no gem left to take a colour from
    }
    engine::Node* container = getBlockPanel();
    MotionPanel* motion = getMotionPanel();
    const engine::Vec2 source = container
                                    ? container->convertToWorldSpace(FindUtils::getBlockPosition(row, col))
                                    : FindUtils::getBlockPosition(row, col);
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            if (r == row && c == col) continue;
            ColorBlock* block = getBlock(r, c);
            if (!block || !block->canCrush()) continue;
            if (colour != -1 && !(block->isGem() && block->getTypeID() == colour)) continue;
            damageOnPosition(r, c, kColourSweepDelay, CRUSH_REASON_COLOR);
            if (!motion || !container) continue;
            auto trail = MotionEffect::create();
            motion->addMotion(trail.get());
            trail->setMotionType(0, 0);
            const engine::Vec2 target = container->convertToWorldSpace(FindUtils::getBlockPosition(r, c));
            trail->startMotion(source, engine::MoveTo::create(kColourSweepDelay, target));
        }
    }
}

int PopStagePanel::getAvailableTypeForClear() const {
    for (ColorBlock* block : getAllBlocks()) {
        if (block->isGem() && block->canCrush() && block->getMagicType() != MAGIC_WILDCARD)
            return block->getTypeID();
    }
    return -1;
}

void PopStagePanel::addLineAnimation(const engine::Vec2& from, const engine::Vec2& to, int) {
    engine::Node* layer = childLayer(kTagLinePanel);
    if (!layer) return;
    const bool column = from.x == to.x;
    auto streak = column ? FindUtils::getMotionCol() : FindUtils::getMotionRow();
    if (!streak) return;
    float finalX = 5.0f, finalY = 1.0f;
    if (column) {
        streak->setScaleY(0.1f);
        finalX = 1.0f;
        finalY = 5.0f;
    } else {
        streak->setScaleX(0.1f);
    }
    streak->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    streak->setPosition(from);
    layer->addChild(streak, kZStreak);
    streak->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                       engine::ScaleTo::create(kStreakTime, finalX, finalY)),
            engine::Sequence::create(engine::DelayTime::create(kStreakTime),
                                     engine::FadeOut::create(kStreakTime / 3.0f))),
        engine::RemoveSelf::create()));
}

void PopStagePanel::shakeScreen(int strength) {
    stopAllActions();
    runAction(ShakeAction::actionWithDuration(kShakeTime, static_cast<float>(strength)));
}
