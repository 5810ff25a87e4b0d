#pragma once
// The pieces a court figure is put together from, shared by the files that
// draw its dress, its head and what it holds.
//
// A half figure is drawn in its own units: the frame's middle line at y = 0,
// the figure above it at negative y, its middle at x = 0 and the raised hand
// at the right. court_figure.cpp scales and lifts it into the frame, turns
// it round for the lower half and mirrors the figures that face left.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

namespace velanor::art::court {

constexpr int jack = 10;
constexpr int queen = 11;
constexpr int king = 12;

// What a figure holds up in its raised hand.
enum class held {
    sword,             // upright, point up
    sword_behind_head, // raised over the shoulder, behind the head
    battle_axe,
    orb,
    rose,
    sceptre,
    tulip,
    fan,
    halberd,
    leaf,
    spear,
    arrow,
};

// How one of the twelve figures is dressed and what it holds.
struct look {
    int rank;
    QColor robe;
    QColor trim;   // collar, placket, cap brim
    QColor sleeve; // the sleeves and the cap
    QColor hair;   // hair and beard
    held object;
    bool faces_left; // drawn mirrored, the raised hand at the left
};

const look& look_of(int suit, int rank);

// Where the robe's hem lies: below the middle line, so that the figure
// reaches it however far it is lifted into the frame.
constexpr qreal hem = 12.0;
constexpr qreal shoulder_width = 22.5; // half the width across the sleeves
const QPointF raised_hand{15.0, -8.0};
const QPointF face_centre{1.0, -22.2};

// Fills a shape and outlines it in thin black, the way every piece is drawn.
void fill_outlined(QPainter& painter, const QPainterPath& path, const QColor& colour);
void fill_outlined_ellipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, const QColor& colour);
QPainterPath polygon_path(std::initializer_list<QPointF> points);
void set_line(QPainter& painter, const QColor& colour, qreal width);

void paint_dress(QPainter& painter, const look& figure);
void paint_head(QPainter& painter, const look& figure);
// What is held behind the head is drawn before it, the rest after it.
bool held_behind_head(held object);
void paint_held_object(QPainter& painter, held object);
void paint_hand(QPainter& painter);

} // namespace velanor::art::court
