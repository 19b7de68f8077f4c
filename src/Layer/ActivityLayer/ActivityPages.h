// The pages of the hub's tabs that the activities bring, by said.
#pragma once

class ScreenRegistry;

void registerActivityPages(ScreenRegistry& r);
