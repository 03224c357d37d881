import json, sys, os
sys.path.insert(0, os.path.dirname(__file__))
from rig import dumps
import face, player_art, skins_art, player

# Writes into the content folder of the tree this script sits in.
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

def write_art(group, sprites):
    doc = {"sprites": sprites}
    with open(f"{OUT}/art/{group}.json", "w") as f:
        f.write(json.dumps(doc, indent=1, separators=(",", ": ")) + "\n")

def main():
    os.makedirs(f"{OUT}/art", exist_ok=True)
    os.makedirs(f"{OUT}/rigs", exist_ok=True)
    write_art("char_face", face.face_sprites())
    write_art("char_player", player_art.base_sprites())
    write_art("char_skins", skins_art.skin_sprites())
    player.build().write(f"{OUT}/rigs/player.json")
    import alts, boss, shop
    for name, build in alts.RIGS.items():
        sprites, rig = build()
        write_art("char_" + name, sprites)
        rig.write(f"{OUT}/rigs/{alts.FILES[name]}.json")
    sprites, rig = boss.build(); write_art("char_boss", sprites); rig.write(f"{OUT}/rigs/boss.json")
    sprites, rig = shop.build(); write_art("char_shop", sprites); rig.write(f"{OUT}/rigs/shop_button.json")

if __name__ == "__main__":
    main()
