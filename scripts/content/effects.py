#!/usr/bin/env python3
"""Writes the game's effects as prefabs of particle systems and line renderers, and the
bullets and blasts that carry them:

    assets/prefabs/effects/   muzzle_flash, impact_dust, impact_sparks, impact_blood,
                              fire_burst, smoke_puff, explosion, wreck_fire
    the carriers              player/bullet, enemies/soldier_*bullet*, soldier_bullet_impact,
                              soldier_blood, soldier_muzzle_flash, props/barrel_blast,
                              player/explosion

Particles are drawn flat (no sun), so a flash or a fire is as bright at night as at noon;
their sizes are in metres and chosen to read through the scope at a few hundred metres.
A system on an object pointing up (rotation -90 about x) throws its particles upwards.
A shot costs few objects: a bullet carries its tracer (and, for guns with no muzzle of
their own, its flash) as components, not children.

usage: scripts/content/effects.py [output root]   (default: the repository root)
Each JSON file written opens with "generated_by": "scripts/content/effects.py"."""
import json
import os

from _output import output_root, stamped

UP = [-90, 0, 0]
NO_RAYS = "Ignore Raycast"


def particles(**fields):
    """A ParticleSystem that plays when its object is shown, with no emission over time
    unless given one."""
    base = {"duration": 0.1, "looping": False, "play_on_awake": True, "emission_rate": 0.0}
    base.update(fields)
    return {"type": "ParticleSystem", "fields": base}


def lifetime(seconds):
    return {"type": "enemy_fx_lifetime", "fields": {"seconds": seconds}}


def tracer(width, length, color):
    """A bright streak trailing `length` metres behind its object along its back."""
    return {"type": "LineRenderer", "fields": {"positions": [[0, 0, -length], [0, 0, 0]], "use_world_space": False,
                                               "width": width, "color": color}}


# ---------------------------------------------------------------- shots

MUZZLE_FLASH = particles(start_lifetime=0.07, start_speed=2.0, start_size=0.45, end_size_factor=1.4,
                         start_color=[1.0, 0.96, 0.78, 1.0], end_color=[1.0, 0.62, 0.2, 0.3],
                         burst_count=4, max_particles=6, spread_degrees=10.0)

IMPACT_DUST = particles(start_lifetime=0.8, start_speed=2.4, start_size=0.35, size_variation=0.4,
                        end_size_factor=3.5,
                        start_color=[0.52, 0.46, 0.37, 0.9], end_color=[0.6, 0.56, 0.5, 0.0],
                        burst_count=8, max_particles=10, gravity=2.0, spread_degrees=35.0)

IMPACT_BLOOD = particles(start_lifetime=0.45, start_speed=1.8, start_size=0.2, end_size_factor=2.6,
                         start_color=[0.62, 0.04, 0.03, 0.95], end_color=[0.36, 0.02, 0.02, 0.0],
                         burst_count=10, max_particles=12, gravity=5.0, spread_degrees=40.0)


def shot_effects():
    return {
        "effects/muzzle_flash": {"name": "MuzzleFlash", "layer": NO_RAYS, "components": [MUZZLE_FLASH]},
        "effects/impact_dust": {"name": "ImpactDust", "layer": NO_RAYS, "components": [IMPACT_DUST, lifetime(1.2)]},
        "effects/impact_sparks": {
            "name": "ImpactSparks", "layer": NO_RAYS,
            "components": [particles(start_lifetime=0.3, start_speed=7.0, start_size=0.14, end_size_factor=0.4,
                                     start_color=[1.0, 0.93, 0.6, 1.0], end_color=[1.0, 0.45, 0.1, 0.0],
                                     burst_count=12, max_particles=14, gravity=9.8, spread_degrees=55.0),
                           lifetime(0.8)],
            "children": [
                {"name": "Flash", "layer": NO_RAYS,
                 "components": [particles(start_lifetime=0.06, start_speed=0.2, start_size=0.5, end_size_factor=0.6,
                                          start_color=[1.0, 0.97, 0.85, 1.0], end_color=[1.0, 0.7, 0.3, 0.2],
                                          burst_count=1, max_particles=1)]},
                {"name": "Dust", "layer": NO_RAYS,
                 "components": [particles(start_lifetime=0.6, start_speed=1.2, start_size=0.25, end_size_factor=3.0,
                                          start_color=[0.45, 0.44, 0.42, 0.7], end_color=[0.55, 0.54, 0.52, 0.0],
                                          burst_count=4, max_particles=4, gravity=1.0, spread_degrees=30.0)]}]},
        "effects/impact_blood": {"name": "ImpactBlood", "layer": NO_RAYS,
                                 "components": [IMPACT_BLOOD, lifetime(0.8)]},
        # Enemy bullets that strike cover throw up dust; soldiers bleed at the chest when hurt.
        "enemies/soldier_bullet_impact": {"name": "SoldierBulletImpact", "layer": NO_RAYS,
                                          "components": [lifetime(1.2)],
                                          "children": [{"name": "Dust", "layer": NO_RAYS, "rotation": UP,
                                                        "components": [IMPACT_DUST]}]},
        "enemies/soldier_blood": {"name": "SoldierBlood", "layer": NO_RAYS,
                                  "components": [lifetime(0.8)],
                                  "children": [{"prefab": "prefab:effects/impact_blood", "name": "Blood",
                                                "position": [0, 1.2, 0], "rotation": UP}]},
        "enemies/soldier_muzzle_flash": {"name": "SoldierMuzzleFlash", "layer": NO_RAYS,
                                         "components": [MUZZLE_FLASH, lifetime(0.08)]},
    }


def enemy_bullet(name, mover_fields, flash):
    components = [{"type": "enemy_bullet_mover",
                   "fields": {**mover_fields, "hit_particles": "prefab:enemies/soldier_bullet_impact"}},
                  {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.1}},
                  tracer(0.04, 2.5, [1.0, 0.82, 0.45, 0.85])]
    if flash:
        components.append(MUZZLE_FLASH)
    # Pooled: a destroyed bullet is kept and handed out again for the next shot.
    return {"name": name, "pooled": True, "layer": NO_RAYS, "components": components}


def bullets():
    return {
        "player/bullet": {
            "name": "Bullet", "layer": NO_RAYS,
            "components": [{"type": "player_bullet_mover", "fields": {"speed": 400}},
                           tracer(0.03, 3.0, [1.0, 0.9, 0.55, 0.9]),
                           {"type": "impact_effects", "fields": {
                               "dust": "prefab:effects/impact_dust", "sparks": "prefab:effects/impact_sparks",
                               "blood": "prefab:effects/impact_blood"}}]},
        # Soldiers flash at their own muzzles; guns on towers and vehicles have none, so
        # their bullets flash as they leave the barrel.
        "enemies/soldier_rifle_bullet": enemy_bullet("SoldierRifleBullet", {"is_soldier_shot": True}, False),
        "enemies/soldier_bullet": enemy_bullet("SoldierBullet", {"is_turret": True}, True),
        "enemies/soldier_bullet_tracer": enemy_bullet("SoldierBulletTracer", {"is_turret": False}, True),
    }


# ---------------------------------------------------------------- explosions

def explosions():
    # A white flash with its light, fire, flung embers, then smoke that rises and spreads. Effects are
    # drawn in the order they come: the smoke first, so the fire and the flash show through it.
    blast = {"name": "BarrelBlast", "layer": NO_RAYS, "components": [lifetime(3.0)],
             "children": [{"prefab": "prefab:effects/explosion", "name": "Blast"}]}
    return {
        "effects/fire_burst": {
            "name": "FireBurst", "layer": NO_RAYS, "rotation": UP,
            "components": [particles(duration=0.2, start_lifetime=0.7, start_speed=5.0, start_size=1.4,
                                     size_variation=0.5, end_size_factor=2.4, start_color=[1.0, 0.84, 0.42, 1.0],
                                     end_color=[0.85, 0.22, 0.04, 0.0], burst_count=32, max_particles=40,
                                     gravity=-3.0, spread_degrees=70.0)]},
        "effects/smoke_puff": {
            "name": "SmokePuff", "layer": NO_RAYS, "rotation": UP,
            "components": [particles(duration=0.5, start_delay=0.25, start_lifetime=1.9, start_speed=3.5,
                                     start_size=1.4, size_variation=0.4, end_size_factor=3.2,
                                     start_color=[0.24, 0.22, 0.21, 0.7],
                                     end_color=[0.48, 0.47, 0.46, 0.0], emission_rate=10.0, burst_count=8,
                                     max_particles=16, gravity=-1.0, spread_degrees=35.0)]},
        "effects/explosion": {
            "name": "Explosion", "layer": NO_RAYS,
            "children": [
                {"prefab": "prefab:effects/smoke_puff", "name": "Smoke"},
                {"name": "Flash", "layer": NO_RAYS, "rotation": UP,
                 "components": [particles(start_lifetime=0.18, start_speed=0.5, start_size=5.0, end_size_factor=1.6,
                                          start_color=[1.0, 0.97, 0.85, 1.0], end_color=[1.0, 0.66, 0.25, 0.0],
                                          burst_count=3, max_particles=3, spread_degrees=60.0),
                                {"type": "Light", "fields": {"kind": 1, "color": [1.0, 0.62, 0.28],
                                                             "intensity": 3.0, "range": 16.0}},
                                {"type": "delayed_deactivation", "fields": {"delay": 0.35}}]},
                {"prefab": "prefab:effects/fire_burst", "name": "Fire"},
                # The fire's white-hot heart, drawn over it.
                {"name": "Core", "layer": NO_RAYS, "rotation": UP,
                 "components": [particles(start_lifetime=0.35, start_speed=2.5, start_size=1.0, size_variation=0.4,
                                          end_size_factor=1.8, start_color=[1.0, 0.96, 0.72, 1.0],
                                          end_color=[1.0, 0.62, 0.2, 0.0], burst_count=10, max_particles=10,
                                          gravity=-2.0, spread_degrees=60.0)]},
                {"name": "Embers", "layer": NO_RAYS, "rotation": UP,
                 "components": [particles(start_lifetime=0.9, start_speed=13.0, start_size=0.2, end_size_factor=0.5,
                                          start_color=[1.0, 0.8, 0.4, 1.0], end_color=[0.6, 0.16, 0.04, 0.0],
                                          burst_count=14, max_particles=14, gravity=12.0, spread_degrees=60.0)]}]},
        # A wreck burns a while: flames over it and a thin column of smoke, then the smoke thins out. Few
        # particles: a wreck burns for a dozen seconds and the scope makes its smoke large on the screen.
        "effects/wreck_fire": {
            "name": "WreckFire", "layer": NO_RAYS,
            "children": [
                {"name": "Flames", "layer": NO_RAYS, "rotation": UP,
                 "components": [particles(duration=12.0, start_lifetime=0.6, start_speed=1.6, start_size=0.7,
                                          end_size_factor=0.35, start_color=[1.0, 0.72, 0.28, 0.95],
                                          end_color=[0.9, 0.25, 0.05, 0.0], emission_rate=8.0, burst_count=3,
                                          max_particles=6, gravity=-2.0, spread_degrees=18.0)]},
                {"name": "Smoke", "layer": NO_RAYS, "rotation": UP, "position": [0, 0.8, 0],
                 "components": [particles(duration=14.0, start_lifetime=3.0, start_speed=1.8, start_size=0.8,
                                          end_size_factor=3.0, start_color=[0.12, 0.11, 0.1, 0.7],
                                          end_color=[0.35, 0.34, 0.33, 0.0], emission_rate=2.5, burst_count=2,
                                          max_particles=8, gravity=-0.4, spread_degrees=12.0)]}]},
        # Barrels, grenades, vehicles and the air strike's victims; the player's rocket.
        "props/barrel_blast": blast,
        "player/explosion": {**blast, "name": "Explosion"},
    }


def prefabs():
    return {**shot_effects(), **bullets(), **explosions()}


def main():
    root = output_root()
    for path, data in sorted(prefabs().items()):
        full = os.path.join(root, "assets", "prefabs", path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            json.dump(stamped(__file__, data), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
