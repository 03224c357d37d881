// The stomp hint over the first enemy of the jungle fixture level.
#include "EnemiesFixture.hpp"
#include "engine/run/Prefs.hpp"

using namespace pk;
using namespace pk::test;

using Hint = EnemiesFixture;

TEST_F(Hint, ShownTheFirstTimeItsEnemyComesIntoViewOncePerInstallation) {
    for (bool firstInstall : {true, false}) {
        SCOPED_TRACE(firstInstall);
        LevelManager::ResetCarryOver(true);
        Load("enemies_jungle.json");
        GameObject* hint = engine->Find("EnemyJungleTutorial")->transform()->Find("Enemy/Look/Hint")->gameObject();
        EXPECT_FALSE(hint->activeSelf());  // the enemy starts out of view
        EXPECT_EQ(Prefs::Get().GetInt("TutorialsKillEnemy", 0), firstInstall ? 0 : 1);
        Seconds(3);  // it rolls into view
        EXPECT_EQ(hint->activeSelf(), firstInstall);
        EXPECT_EQ(Prefs::Get().GetInt("TutorialsKillEnemy", 0), 1);
    }
}
