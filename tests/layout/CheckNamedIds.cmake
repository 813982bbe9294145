# Reads the sources under SOURCE_DIR (a src/ folder) and reports every number
# written where the code has a name for it: effect kinds, type ids, factions,
# groups, behaviour codes, outfit groups and tile kinds, and a local constant or list entry
# that names a faction, group, type id or tile kind again beside its header.
#   cmake -DSOURCE_DIR=<src> -P CheckNamedIds.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Each rule: a name, the folders it reads ("" for all), and the pattern of a
# literal where a name exists.
set(n "[0-9]+")
# Type ids, groups and effect kinds start at 1: a 0 there means none.
set(id "[1-9][0-9]*")
# Tile kinds: compared, written into a cell, painted (the kind is the last
# argument of these painters), remapped, or listed. Kind 0, the empty cell,
# stays a number.
set(tile_folders "map entity game story ui levels worldgen sites")
string(JOIN "|" tile_painters fillRect fillRectUnchecked drawRectOutline fill3x3 fillSquareClamped drawLShape
  drawLCorridor drawMapBorder replaceTile replaceTileInRect countTile countNeighboursOfTile findFirstTile
  findTileAlongRay isRectAll is3x3All hasNeighbourOf randomCellOfTile fillRoughDisc scatterPoints drawBlob
  drawWobblyLine drawShuffledCorridor paintPath roughRectOutline keepMainRegionSpanning touchesAllEdges
  isRectBorderAll setTile)
set(rules
  "effect kind|entity game story ui|(hasActive|findActive|endKind)\\(${id}\\)"
  "effect kind|entity game story ui|EffectRecord\\(${id},"
  "type id|sites|(member|offer|addMember|addOffer)\\(${id}[,)]"
  "type id|entity game story sites ui|(typeId\\(\\)|[^A-Za-z0-9_.]type) *[!=]= *${id}[^0-9]"
  "type id|entity game story sites ui|(spawnThing|spawnNear|create|createItem|findNthOfType)\\(${id},|removeFirstLive\\([^(),]+, *${id}\\)"
  "type id|entity game story sites ui|(typeId_ *([!=]=|[<>]=?)|typeId\\(\\) *[<>]=?) *${id}[^0-9]"
  "faction|entity game story sites|(side\\(\\)|side_|faction) *[!=]= *${n}[^0-9]"
  "faction|entity game story sites|setSide\\(${n}\\)"
  "group|game story sites|byId\\(${id}\\)"
  "group|game story sites|([^A-Za-z0-9_]group|[a-z]\\.id|->id) *([!=]=|[<>]=?) *${id}[^0-9]"
  "group|game story sites|(setGroupIndex|strengthLevel|cultistsArmy)\\(${id}[,)]"
  "group|sites|\\{ *${id}, *\""
  "group|sites|(noFlag|[A-Za-z]+Flag|\"[a-z_0-9]+\"), *${id},"
  "behaviour code|entity|(behaviours|append)\\([^,]+, \\{ *${n}"
  "outfit group|entity|currentOutfitGroup = ${n}"
  "id named again|entity game story sites|constexpr [a-z:0-9_ ]+[A-Za-z]*(Faction|Group|Type|Band|Nest|City|Obelisk) = ${n}[^0-9a-z. ]"
  "id named again|entity game story sites ui|^ *[a-z][A-Za-z0-9]*(Item|Type|Faction|Group) = ${n},"
  "tile kind|${tile_folders}|(tileAt\\([^()]*\\)|tileHere\\(\\)|tileInside\\([^()]*\\)|get\\([^(),]+,[^(),]+,[^(),]+\\)|[^A-Za-z0-9_.>](tile|tileKind|ground)) *[!=]= *${id}[^0-9]"
  "tile kind|map game story levels worldgen sites|[^A-Za-z0-9_.>]kind *[!=]= *${id}[^0-9]"
  "tile kind|map entity game story levels worldgen sites|[^A-Za-z0-9_.>](tile|tileKind|ground|kind) = ${id};"
  "tile kind|${tile_folders}|[.>]set\\([^(),]+,[^(),]+,[^(),]+, *${id}\\)"
  "tile kind|${tile_folders}|[^A-Za-z0-9_](${tile_painters})\\(.*, *${id}\\)([^,]|$)"
  "tile kind|${tile_folders}|setRemap\\((${id}|[^(),]+, *${id}\\))"
  "tile kind|${tile_folders}|\\{ *[A-Za-z0-9]+Kind, *${id} *\\}|\\{ *${id}, *[A-Za-z0-9]+Kind *\\}|cleared\\(\\{\\{ *${n}"
  "tile kind|${tile_folders}|[Kk]inds(\\[\\])? = \\{ *${id}"
  "tile kind named again|${tile_folders}|constexpr [a-z ]+([A-Za-z]*(Kind|Tile)|kind[A-Z][A-Za-z]*) = ${n}[^0-9a-z. ]"
)
# The headers that hold the names, and the constants that are no ids.
set(allowed "entity/TypeIds.h" "entity/FactionIds.h" "game/GroupIds.h" "entity/EffectKinds.h"
  "entity/OutfitGroups.h" "entity/BehaviourCode.h" "map/TileKindIds.h" "map/TileKinds.cpp")
set(allowed_lines "ownFaction = 15;" "noDamageType = 20;" "highestEntryType = 540;" "TotalledType = "
  "lowestKind = 46;" "viewTile = 32;" "view.set(")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
set(count 0)
foreach(src ${sources})
  if(src IN_LIST allowed)
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" folder "${src}")
  file(STRINGS ${SOURCE_DIR}/${src} lines)
  set(lineno 0)
  foreach(line IN LISTS lines)
    math(EXPR lineno "${lineno} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    foreach(rule ${rules})
      string(REPLACE "|" ";" parts "${rule}")
      list(GET parts 0 what)
      list(GET parts 1 folders)
      list(SUBLIST parts 2 -1 pattern_parts)
      string(REPLACE ";" "|" pattern "${pattern_parts}")
      string(REPLACE " " ";" folders "${folders}")
      if(NOT folder IN_LIST folders)
        continue()
      endif()
      if(code MATCHES "${pattern}")
        set(skip FALSE)
        foreach(ok ${allowed_lines})
          string(FIND "${code}" "${ok}" at)
          if(at GREATER -1)
            set(skip TRUE)
          endif()
        endforeach()
        if(NOT skip)
          string(STRIP "${code}" shown)
          message("${what} written as a number: ${src}:${lineno}: ${shown}")
          math(EXPR count "${count} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "${count} numbers where a name exists")
endif()
message("every named id written by name")
