// The tavern's marks: free draws and composable generals.
#pragma once

// Sets User.isZhaoMuNormalFree, isZhaoMuFree and isWuHunHecheng from the
// draw state and the fragments held (only ever sets them).
void ZUVOJiuGuanNew();
