import math
# Player rig geometry (rig units, y up; origin at the physics body's centre).
BODY_Y = -0.06          # body bone (centre of the pebble), absolute
BODY_RX, BODY_RY = 0.64, 0.57
HAT_Y = 0.43            # hat bone, relative to the body bone
FACE_Y = 0.0           # face bone, relative to the body bone
EYE_X, EYE_Y = 0.23, 0.07
EYE_SCALE = 1.2         # eye sprites are drawn small and enlarged on the rig
MOUTH_SCALE = 1.15   # relative to the face bone
BROW_Y = 0.31
MOUTH_Y = -0.21
ARM_X, ARM_Y = 0.63, -0.14
FOOT_X, FOOT_Y = 0.27, -0.66
NECK_Y = -0.38          # scarves and ties, relative to the body bone

def half_width(y_rel_body, shrink=1.0):
    """Half-width of the pebble at height y (relative to the body bone)."""
    t = 1 - (y_rel_body / BODY_RY) ** 2
    return BODY_RX * math.sqrt(max(0.0, t)) * shrink
