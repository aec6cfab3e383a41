// The sample restaurant: a small bistro with a bar, its stock, batch recipes,
// menu, two weeks of sales and the last few supplier price changes. The
// figures are those of a plausible kitchen: case prices of a food-service
// supplier, usable yields after trimming, and menu prices that put the food
// cost between about 20 % and a little over 40 %. The sales are shaped so that
// each menu department holds dishes of every menu engineering class.
#include "kostra/commands/sample_restaurant.h"

namespace kostra::commands {
namespace {

// Builds a menu line that draws qty of an inventory ingredient, counted in that ingredient's use
// unit: stock("CHICKEN WINGS", 12) in BUFFALO WINGS is 12 PIECE, and LEMONS, bought as 115 EACH
// with a yield of 1 PIECE, make stock("LEMONS", 0.5f) half a lemon. The name stays text, spelled
// exactly as in r.ingredients.
SampleMenuLine stock(const char* name, float qty) { return {SampleMenuLine::Kind::Ingredient, name, qty}; }
// Builds a menu line that draws on a batch recipe, in the recipe's own use unit: batch("MARINARA
// SAUCE", 1.5f) in SPAGHETTI BOLOGNESE is 1.5 of the 10 CUP one batch yields, so 0.15 of a batch,
// and batch("PIZZA DOUGH", 0.25f) in CAESAR SALAD is a quarter of one of its 8 PORTION. The Kind
// is what tells the two kinds apart, since TOMATO BASIL SOUP, MASHED POTATOES and FRESH LEMONADE
// are each both a recipe and a menu item.
SampleMenuLine batch(const char* name, float qty) { return {SampleMenuLine::Kind::Recipe, name, qty}; }

// Fills every table of the sample restaurant and returns it by value; being in an unnamed
// namespace, it is called only by sample_restaurant() below. In the ingredient rows the yield
// reads as use units per pack unit: a case of 10 POUND of GROUND BEEF 80/20 at 42.50 with 16 WT.
// OZ. a pound gives 160 ounces at about 0.27 each, while BEEF SIRLOIN STRIP's 15 drops an ounce a
// pound. Costed that way, the nine lines of CLASSIC CHEESEBURGER come to about 4.02, near 29 % of
// its 13.95 price.
SampleRestaurant build() {
  // The tables refer to one another only by name: recipe lines name ingredients, menu lines name
  // an ingredient or a recipe as their Kind says, and mix lines name menu items. A mix may give
  // one item two lines, as WEEK2 does with CLASSIC CHEESEBURGER at 60 and 64, 124 in all. In the
  // menu rows the percent is the dollar gross profit over the price, rounded: 9.75 / 13.95 is
  // about 69.9 %, given as 70.
  SampleRestaurant r;
  // Each list fills the six slots of its std::array field, the positions 1 to 6 that the
  // department filter cycle steps through before ALL. Every ingredient row below uses one of these
  // six inventory names, and none is longer than eight characters, the stored department width
  // named in filters.h.
  r.inventory_departments = {"MEAT", "PRODUCE", "DAIRY", "DRYGOODS", "OILS", "BEVERAGE"};
  // The sixth menu slot is an empty string, so only five menu departments carry a name and every
  // menu item uses one of those five; the filter cycle still reaches position 6. A braced list of
  // fewer names would also leave the trailing slots empty, and a seventh name would not compile.
  r.menu_departments = {"STARTERS", "MAINS", "SIDES", "DESSERTS", "DRINKS", ""};

  // name, department, purchased by, pack count, packed by, cost, used by, yield
  r.ingredients = {
      {"GROUND BEEF 80/20", "MEAT", "CASE", 10, "POUND", 42.5f, "WT. OZ.", 16},
      {"CHICKEN BREAST", "MEAT", "CASE", 40, "POUND", 119.6f, "WT. OZ.", 16},
      {"PORK SHOULDER", "MEAT", "CASE", 16, "POUND", 38.4f, "WT. OZ.", 16},
      {"BEEF SIRLOIN STRIP", "MEAT", "CASE", 12, "POUND", 131.4f, "WT. OZ.", 15},
      {"SALMON FILLET", "MEAT", "CASE", 10, "POUND", 119.5f, "WT. OZ.", 15},
      {"BACON SLICED", "MEAT", "CASE", 15, "POUND", 67.5f, "SLICE", 18},
      {"ITALIAN SAUSAGE", "MEAT", "CASE", 10, "POUND", 38.9f, "WT. OZ.", 16},
      {"SHRIMP 21/25", "MEAT", "CASE", 10, "POUND", 119.9f, "PIECE", 23},
      {"BEEF SHORT RIB", "MEAT", "CASE", 20, "POUND", 158, "WT. OZ.", 16},
      {"CHICKEN WINGS", "MEAT", "CASE", 40, "POUND", 98, "PIECE", 10},
      {"ROMAINE HEARTS", "PRODUCE", "CASE", 24, "HEAD", 34.5f, "WT. OZ.", 10},
      {"TOMATOES 5X6", "PRODUCE", "CASE", 25, "POUND", 27.75f, "WT. OZ.", 15},
      {"YELLOW ONIONS", "PRODUCE", "BAG", 50, "POUND", 24.5f, "WT. OZ.", 14.4f},
      {"RUSSET POTATOES", "PRODUCE", "CASE", 50, "POUND", 22.9f, "WT. OZ.", 13.6f},
      {"GARLIC PEELED", "PRODUCE", "CASE", 12, "JAR", 45, "WT. OZ.", 16},
      {"LEMONS", "PRODUCE", "CASE", 115, "EACH", 38, "PIECE", 1},
      {"CARROTS", "PRODUCE", "BAG", 25, "POUND", 17.5f, "WT. OZ.", 13.6f},
      {"CELERY", "PRODUCE", "CASE", 24, "BUNCH", 36, "WT. OZ.", 20},
      {"FRESH BASIL", "PRODUCE", "BOX", 1, "POUND", 14, "WT. OZ.", 14},
      {"MUSHROOMS", "PRODUCE", "CASE", 10, "POUND", 29, "WT. OZ.", 15},
      {"FRIES FROZEN 3/8", "PRODUCE", "CASE", 6, "BAG", 42, "WT. OZ.", 80},
      {"BUTTER UNSALTED", "DAIRY", "CASE", 36, "POUND", 129.6f, "WT. OZ.", 16},
      {"HEAVY CREAM", "DAIRY", "CASE", 12, "QUART", 52.8f, "FL. OZ.", 32},
      {"WHOLE MILK", "DAIRY", "CASE", 4, "GALLON", 15.96f, "FL. OZ.", 128},
      {"PARMESAN GRATED", "DAIRY", "CASE", 2, "BAG", 89, "WT. OZ.", 80},
      {"MOZZARELLA SHREDDED", "DAIRY", "CASE", 4, "BAG", 83.2f, "WT. OZ.", 80},
      {"CHEDDAR SLICED", "DAIRY", "CASE", 4, "PKG", 54, "SLICE", 40},
      {"EGGS LARGE", "DAIRY", "CASE", 15, "DOZEN", 37.5f, "PIECE", 12},
      {"SOUR CREAM", "DAIRY", "CASE", 4, "TUB", 38, "WT. OZ.", 80},
      {"CREAM CHEESE", "DAIRY", "CASE", 10, "POUND", 45, "WT. OZ.", 16},
      {"VANILLA ICE CREAM", "DAIRY", "1 ONLY", 1, "TUB", 34, "PORTION", 44},
      {"FLOUR ALL PURPOSE", "DRYGOODS", "BAG", 50, "POUND", 21.5f, "CUP", 3.6f},
      {"SUGAR GRANULATED", "DRYGOODS", "BAG", 50, "POUND", 38, "CUP", 2.25f},
      {"SPAGHETTI", "DRYGOODS", "CASE", 20, "POUND", 26, "WT. OZ.", 16},
      {"FETTUCCINE", "DRYGOODS", "CASE", 20, "POUND", 29, "WT. OZ.", 16},
      {"TOMATOES CANNED #10", "DRYGOODS", "CASE", 6, "CAN", 29.5f, "CUP", 12},
      {"BURGER BUNS", "DRYGOODS", "BOX", 8, "DOZEN", 24, "PIECE", 12},
      {"YEAST INSTANT", "DRYGOODS", "CASE", 20, "PKG", 78, "TSP", 150},
      {"SALT KOSHER", "DRYGOODS", "CASE", 9, "BOX", 29.25f, "TSP", 288},
      {"BLACK PEPPER GROUND", "DRYGOODS", "1 ONLY", 1, "CAN", 14.5f, "TSP", 200},
      {"CHOCOLATE CHIPS", "DRYGOODS", "CASE", 25, "POUND", 98.75f, "CUP", 2.7f},
      {"OLIVE OIL X VIRGIN", "OILS", "CASE", 4, "GALLON", 98, "FL. OZ.", 128},
      {"FRYER OIL CANOLA", "OILS", "1 ONLY", 1, "PAIL", 38.5f, "FL. OZ.", 560},
      {"RED WINE VINEGAR", "OILS", "CASE", 4, "GALLON", 31.2f, "FL. OZ.", 128},
      {"BALSAMIC VINEGAR", "OILS", "CASE", 6, "BOTTLE", 57, "FL. OZ.", 16.9f},
      {"MAYONNAISE", "OILS", "CASE", 4, "GALLON", 44, "FL. OZ.", 128},
      {"DIJON MUSTARD", "OILS", "CASE", 6, "JAR", 39.9f, "TSP", 192},
      {"KETCHUP", "OILS", "CASE", 6, "CAN", 33, "FL. OZ.", 110},
      {"HOT SAUCE", "OILS", "CASE", 4, "GALLON", 46, "FL. OZ.", 128},
      {"HONEY", "OILS", "1 ONLY", 1, "PAIL", 42, "FL. OZ.", 64},
      {"CHICKEN BASE", "OILS", "CASE", 12, "POUND", 86.4f, "TSP", 96},
      {"COFFEE BEANS", "BEVERAGE", "CASE", 6, "BAG", 75.6f, "WT. OZ.", 32},
      {"COLA SYRUP", "BEVERAGE", "1 ONLY", 1, "BOX", 98, "FL. OZ.", 640},
      {"ICED TEA BREW BAGS", "BEVERAGE", "BOX", 24, "PKG", 36, "FL. OZ.", 128},
      {"ORANGE JUICE", "BEVERAGE", "CASE", 4, "GALLON", 32, "FL. OZ.", 128},
      {"HOUSE RED WINE", "BEVERAGE", "CASE", 12, "BOTTLE", 96, "FL. OZ.", 25.4f},
      {"DRAFT LAGER", "BEVERAGE", "1 ONLY", 1, "KEG", 165, "FL. OZ.", 1984},
      {"SPARKLING WATER", "BEVERAGE", "CASE", 24, "BOTTLE", 26.4f, "PIECE", 1},
      {"CUPS AND LIDS 16 OZ", "BEVERAGE", "CASE", 20, "PKG", 64, "PIECE", 50},
      {"ESPRESSO ROAST", "BEVERAGE", "CASE", 6, "BAG", 88.8f, "WT. OZ.", 32},
  };

  // name, used by, yield of one batch, lines (ingredient, quantity in its use unit)
  r.recipes = {
      {"MARINARA SAUCE", "CUP", 10, {{"TOMATOES CANNED #10", 6}, {"OLIVE OIL X VIRGIN", 4},
          {"YELLOW ONIONS", 16}, {"GARLIC PEELED", 2}, {"FRESH BASIL", 1}, {"SALT KOSHER", 4},
          {"SUGAR GRANULATED", 0.25f}, {"BLACK PEPPER GROUND", 2}}},
      {"PIZZA DOUGH", "PORTION", 8, {{"FLOUR ALL PURPOSE", 12}, {"YEAST INSTANT", 4}, {"SALT KOSHER", 5},
          {"SUGAR GRANULATED", 0.25f}, {"OLIVE OIL X VIRGIN", 4}}},
      {"CAESAR DRESSING", "FL. OZ.", 40, {{"EGGS LARGE", 4}, {"GARLIC PEELED", 1.5f}, {"PARMESAN GRATED", 6},
          {"OLIVE OIL X VIRGIN", 24}, {"LEMONS", 3}, {"DIJON MUSTARD", 6}, {"SALT KOSHER", 2},
          {"BLACK PEPPER GROUND", 2}}},
      {"HOUSE VINAIGRETTE", "FL. OZ.", 32, {{"OLIVE OIL X VIRGIN", 20}, {"RED WINE VINEGAR", 8},
          {"DIJON MUSTARD", 6}, {"GARLIC PEELED", 0.5f}, {"HONEY", 2}, {"SALT KOSHER", 2},
          {"BLACK PEPPER GROUND", 1}}},
      {"TOMATO BASIL SOUP", "PORTION", 24, {{"BUTTER UNSALTED", 4}, {"OLIVE OIL X VIRGIN", 2},
          {"YELLOW ONIONS", 24}, {"CARROTS", 12}, {"CELERY", 10}, {"GARLIC PEELED", 2},
          {"FLOUR ALL PURPOSE", 0.5f}, {"TOMATOES CANNED #10", 12}, {"TOMATOES 5X6", 32}, {"CHICKEN BASE", 8},
          {"FRESH BASIL", 2}, {"SUGAR GRANULATED", 0.25f}, {"HEAVY CREAM", 32}, {"SALT KOSHER", 6},
          {"BLACK PEPPER GROUND", 3}, {"PARMESAN GRATED", 8}}},
      {"ALFREDO SAUCE", "CUP", 8, {{"BUTTER UNSALTED", 8}, {"HEAVY CREAM", 48}, {"PARMESAN GRATED", 12},
          {"GARLIC PEELED", 1}, {"SALT KOSHER", 2}, {"BLACK PEPPER GROUND", 1}}},
      {"HOUSE BBQ SAUCE", "FL. OZ.", 64, {{"KETCHUP", 40}, {"RED WINE VINEGAR", 8}, {"HONEY", 8},
          {"SUGAR GRANULATED", 0.5f}, {"HOT SAUCE", 2}, {"GARLIC PEELED", 1}, {"YELLOW ONIONS", 8},
          {"SALT KOSHER", 3}, {"BLACK PEPPER GROUND", 2}}},
      {"MASHED POTATOES", "PORTION", 20, {{"RUSSET POTATOES", 100}, {"BUTTER UNSALTED", 24},
          {"HEAVY CREAM", 32}, {"SOUR CREAM", 16}, {"WHOLE MILK", 16}, {"SALT KOSHER", 8},
          {"BLACK PEPPER GROUND", 2}}},
      {"PULLED PORK", "WT. OZ.", 150, {{"PORK SHOULDER", 256}, {"SALT KOSHER", 24},
          {"SUGAR GRANULATED", 0.5f}, {"BLACK PEPPER GROUND", 8}, {"GARLIC PEELED", 2},
          {"YELLOW ONIONS", 16}}},
      {"CHOC CHIP COOKIES", "PIECE", 36, {{"FLOUR ALL PURPOSE", 4.5f}, {"BUTTER UNSALTED", 16},
          {"SUGAR GRANULATED", 2}, {"EGGS LARGE", 4}, {"CHOCOLATE CHIPS", 4}, {"SALT KOSHER", 2}}},
      {"NEW YORK CHEESECAKE", "SLICE", 10, {{"CREAM CHEESE", 40}, {"SUGAR GRANULATED", 1.5f},
          {"EGGS LARGE", 5}, {"SOUR CREAM", 8}, {"HEAVY CREAM", 4}, {"LEMONS", 1},
          {"FLOUR ALL PURPOSE", 1.5f}, {"BUTTER UNSALTED", 4}}},
      {"GARLIC BUTTER", "WT. OZ.", 20, {{"BUTTER UNSALTED", 16}, {"GARLIC PEELED", 3}, {"FRESH BASIL", 0.5f},
          {"SALT KOSHER", 1}}},
      {"FRESH LEMONADE", "FL. OZ.", 128, {{"LEMONS", 24}, {"SUGAR GRANULATED", 2.5f}}},
  };

  // name, department, price, desired gross profit $, desired gross profit %, lines
  r.menu_items = {
      {"CAESAR SALAD", "STARTERS", 8.95f, 6.5f, 72, {stock("ROMAINE HEARTS", 8), batch("CAESAR DRESSING", 3),
          stock("PARMESAN GRATED", 1), batch("PIZZA DOUGH", 0.25f)}},
      {"TOMATO BASIL SOUP", "STARTERS", 5.95f, 4.5f, 75, {batch("TOMATO BASIL SOUP", 1),
          batch("PIZZA DOUGH", 0.5f), stock("BUTTER UNSALTED", 0.5f)}},
      {"BUFFALO WINGS", "STARTERS", 11.95f, 8.5f, 70, {stock("CHICKEN WINGS", 12),
          stock("FRYER OIL CANOLA", 1), stock("HOT SAUCE", 2), stock("BUTTER UNSALTED", 0.5f),
          stock("CELERY", 2), stock("SOUR CREAM", 1.5f)}},
      {"CHEESY GARLIC BREAD", "STARTERS", 4.95f, 3.75f, 78, {batch("PIZZA DOUGH", 1),
          batch("GARLIC BUTTER", 1), stock("MOZZARELLA SHREDDED", 2), stock("PARMESAN GRATED", 0.25f)}},
      {"SHRIMP COCKTAIL", "STARTERS", 12.95f, 8.5f, 65, {stock("SHRIMP 21/25", 8), stock("KETCHUP", 2),
          stock("LEMONS", 0.5f), stock("HOT SAUCE", 0.25f)}},
      {"BRUSCHETTA", "STARTERS", 7.5f, 5.75f, 76, {batch("PIZZA DOUGH", 0.5f), stock("TOMATOES 5X6", 6),
          stock("FRESH BASIL", 0.25f), stock("GARLIC PEELED", 0.25f), stock("BALSAMIC VINEGAR", 0.5f),
          stock("OLIVE OIL X VIRGIN", 0.5f), stock("PARMESAN GRATED", 0.5f)}},
      {"CLASSIC CHEESEBURGER", "MAINS", 13.95f, 9.75f, 70, {stock("GROUND BEEF 80/20", 8),
          stock("BURGER BUNS", 1), stock("CHEDDAR SLICED", 2), stock("ROMAINE HEARTS", 1),
          stock("TOMATOES 5X6", 2), stock("YELLOW ONIONS", 1), stock("MAYONNAISE", 0.5f),
          stock("FRIES FROZEN 3/8", 6), stock("FRYER OIL CANOLA", 1)}},
      {"SPAGHETTI BOLOGNESE", "MAINS", 14.95f, 11.5f, 77, {stock("SPAGHETTI", 5),
          stock("GROUND BEEF 80/20", 5), stock("ITALIAN SAUSAGE", 2), batch("MARINARA SAUCE", 1.5f),
          stock("PARMESAN GRATED", 0.5f), stock("FRESH BASIL", 0.1f)}},
      {"FETTUCCINE ALFREDO", "MAINS", 16.95f, 13, 77, {stock("FETTUCCINE", 5), batch("ALFREDO SAUCE", 1),
          stock("CHICKEN BREAST", 6), stock("PARMESAN GRATED", 0.5f)}},
      {"GRILLED SALMON", "MAINS", 24.95f, 17, 68, {stock("SALMON FILLET", 8),
          stock("OLIVE OIL X VIRGIN", 0.5f), stock("LEMONS", 0.5f), batch("MASHED POTATOES", 1),
          batch("GARLIC BUTTER", 0.5f)}},
      {"SIRLOIN STEAK 10 OZ", "MAINS", 24.95f, 16.5f, 66, {stock("BEEF SIRLOIN STRIP", 10),
          batch("GARLIC BUTTER", 1), batch("MASHED POTATOES", 1), stock("MUSHROOMS", 2)}},
      {"MARGHERITA PIZZA", "MAINS", 13.95f, 10.5f, 76, {batch("PIZZA DOUGH", 1),
          batch("MARINARA SAUCE", 0.75f), stock("MOZZARELLA SHREDDED", 8), stock("FRESH BASIL", 0.25f),
          stock("OLIVE OIL X VIRGIN", 0.25f)}},
      {"PULLED PORK SANDWICH", "MAINS", 12.95f, 9.25f, 72, {batch("PULLED PORK", 8),
          batch("HOUSE BBQ SAUCE", 2), stock("BURGER BUNS", 1), stock("FRIES FROZEN 3/8", 6),
          stock("FRYER OIL CANOLA", 1)}},
      {"BRAISED SHORT RIB", "MAINS", 22.95f, 15, 65, {stock("BEEF SHORT RIB", 16),
          batch("MASHED POTATOES", 1), stock("CARROTS", 3), stock("HOUSE RED WINE", 3),
          stock("CHICKEN BASE", 1)}},
      {"CHICKEN PARMESAN", "MAINS", 16.95f, 12.5f, 74, {stock("CHICKEN BREAST", 8), stock("EGGS LARGE", 1),
          stock("FLOUR ALL PURPOSE", 0.25f), batch("MARINARA SAUCE", 0.5f), stock("MOZZARELLA SHREDDED", 3),
          stock("PARMESAN GRATED", 0.5f), stock("SPAGHETTI", 4), stock("FRYER OIL CANOLA", 1)}},
      {"FRENCH FRIES", "SIDES", 3.95f, 3, 78, {stock("FRIES FROZEN 3/8", 6), stock("FRYER OIL CANOLA", 1.5f),
          stock("SALT KOSHER", 0.25f), stock("KETCHUP", 2)}},
      {"MASHED POTATOES", "SIDES", 3.95f, 3, 78, {batch("MASHED POTATOES", 1)}},
      {"SIDE SALAD", "SIDES", 4.95f, 3.75f, 76, {stock("ROMAINE HEARTS", 4), stock("TOMATOES 5X6", 2),
          stock("CARROTS", 1), batch("HOUSE VINAIGRETTE", 1.5f)}},
      {"SAUTEED MUSHROOMS", "SIDES", 5.5f, 4, 74, {stock("MUSHROOMS", 5), batch("GARLIC BUTTER", 0.75f),
          stock("SALT KOSHER", 0.25f)}},
      {"BACON MAC AND CHEESE", "SIDES", 6.95f, 4.75f, 70, {stock("FETTUCCINE", 3), stock("CHEDDAR SLICED", 2),
          batch("ALFREDO SAUCE", 0.25f), stock("BACON SLICED", 2)}},
      {"NY CHEESECAKE", "DESSERTS", 7.5f, 5.75f, 76, {batch("NEW YORK CHEESECAKE", 1)}},
      {"COOKIE SUNDAE", "DESSERTS", 8.5f, 6.25f, 74, {batch("CHOC CHIP COOKIES", 2),
          stock("VANILLA ICE CREAM", 2), stock("CHOCOLATE CHIPS", 0.1f)}},
      {"VANILLA ICE CREAM", "DESSERTS", 4.95f, 3.5f, 72, {stock("VANILLA ICE CREAM", 2)}},
      {"WARM COOKIES (3)", "DESSERTS", 4.5f, 3.5f, 78, {batch("CHOC CHIP COOKIES", 3)}},
      {"COFFEE", "DRINKS", 2.5f, 2, 80, {stock("COFFEE BEANS", 0.6f), stock("HEAVY CREAM", 1.5f),
          stock("SUGAR GRANULATED", 0.05f), stock("CUPS AND LIDS 16 OZ", 1)}},
      {"FRESH LEMONADE", "DRINKS", 3.95f, 3, 76, {batch("FRESH LEMONADE", 16),
          stock("CUPS AND LIDS 16 OZ", 1)}},
      {"FOUNTAIN COLA", "DRINKS", 2.75f, 2.25f, 82, {stock("COLA SYRUP", 3),
          stock("CUPS AND LIDS 16 OZ", 1)}},
      {"HOUSE RED WINE GLASS", "DRINKS", 8, 6.25f, 78, {stock("HOUSE RED WINE", 6)}},
      {"DRAFT LAGER PINT", "DRINKS", 6, 4.75f, 78, {stock("DRAFT LAGER", 16)}},
      {"SPARKLING WATER", "DRINKS", 3.5f, 2.5f, 70, {stock("SPARKLING WATER", 1), stock("LEMONS", 0.25f)}},
  };

  // Sales of two weeks, as typed on the mix sheet (an item may take two lines).
  r.mixes = {
      {"WEEK1",
       {{"CAESAR SALAD", 64}, {"TOMATO BASIL SOUP", 58}, {"BUFFALO WINGS", 71}, {"CHEESY GARLIC BREAD", 49},
        {"SHRIMP COCKTAIL", 14}, {"BRUSCHETTA", 9}, {"CLASSIC CHEESEBURGER", 118},
        {"SPAGHETTI BOLOGNESE", 46}, {"FETTUCCINE ALFREDO", 31}, {"GRILLED SALMON", 64},
        {"SIRLOIN STEAK 10 OZ", 24}, {"MARGHERITA PIZZA", 92}, {"PULLED PORK SANDWICH", 17},
        {"BRAISED SHORT RIB", 21}, {"CHICKEN PARMESAN", 57}, {"FRENCH FRIES", 142}, {"MASHED POTATOES", 38},
        {"SIDE SALAD", 61}, {"SAUTEED MUSHROOMS", 12}, {"BACON MAC AND CHEESE", 44}, {"NY CHEESECAKE", 36},
        {"COOKIE SUNDAE", 12}, {"VANILLA ICE CREAM", 29}, {"WARM COOKIES (3)", 8}, {"COFFEE", 131},
        {"FRESH LEMONADE", 58}, {"FOUNTAIN COLA", 166}, {"HOUSE RED WINE GLASS", 39},
        {"DRAFT LAGER PINT", 104}, {"SPARKLING WATER", 21}}},
      {"WEEK2",
       {{"CAESAR SALAD", 59}, {"TOMATO BASIL SOUP", 66}, {"BUFFALO WINGS", 68}, {"CHEESY GARLIC BREAD", 52},
        {"SHRIMP COCKTAIL", 26}, {"BRUSCHETTA", 7}, {"CLASSIC CHEESEBURGER", 60},
        {"CLASSIC CHEESEBURGER", 64}, {"SPAGHETTI BOLOGNESE", 41}, {"FETTUCCINE ALFREDO", 35},
        {"GRILLED SALMON", 58}, {"SIRLOIN STEAK 10 OZ", 29}, {"MARGHERITA PIZZA", 97},
        {"PULLED PORK SANDWICH", 15}, {"BRAISED SHORT RIB", 33}, {"CHICKEN PARMESAN", 52},
        {"FRENCH FRIES", 75}, {"FRENCH FRIES", 76}, {"MASHED POTATOES", 40}, {"SIDE SALAD", 55},
        {"SAUTEED MUSHROOMS", 9}, {"BACON MAC AND CHEESE", 48}, {"NY CHEESECAKE", 41}, {"COOKIE SUNDAE", 15},
        {"VANILLA ICE CREAM", 24}, {"WARM COOKIES (3)", 10}, {"COFFEE", 127}, {"FRESH LEMONADE", 71},
        {"FOUNTAIN COLA", 81}, {"FOUNTAIN COLA", 77}, {"HOUSE RED WINE GLASS", 44}, {"DRAFT LAGER PINT", 112},
        {"SPARKLING WATER", 17}}},
  };

  // Supplier price changes, oldest first: ingredient, days before today, old
  // cost, new cost, where the change was made.
  constexpr store::CostSource E = store::CostSource::Editor, I = store::CostSource::Import;
  // Each change gives days back from the system date, old and new cost per purchase unit, and E
  // (CostSource::Editor) or I (CostSource::Import). The days run 21, 14, 14, 7, 7, 3, 3, never
  // rising, to keep the oldest-first order of cost_changes. For each ingredient the last new cost
  // equals its current cost in r.ingredients, and ROMAINE HEARTS chains two changes, 31.0 to 29.5
  // and then 29.5 to 34.5, the second's old cost being the first's new one; a change added here
  // keeps that agreement only if the ingredient row is updated with it.
  r.cost_changes = {
      {"ROMAINE HEARTS", 21, 31.0f, 29.5f, E},
      {"GROUND BEEF 80/20", 14, 39.9f, 42.5f, I},
      {"SALMON FILLET", 14, 112.0f, 119.5f, I},
      {"BUTTER UNSALTED", 7, 124.2f, 129.6f, I},
      {"ROMAINE HEARTS", 7, 29.5f, 34.5f, E},
      {"SHRIMP 21/25", 3, 109.9f, 119.9f, I},
      {"OLIVE OIL X VIRGIN", 3, 102.0f, 98.0f, E},
  };
  // r leaves by value, so a caller only ever sees the finished restaurant held by
  // sample_restaurant().
  return r;
}

}  // namespace

// Gives every caller the same read-only restaurant. The function-local static is built by build()
// on the first call only; C++ runs that initialisation once even when threads reach it together,
// and later calls return the same reference.
const SampleRestaurant& sample_restaurant() {
  // Being a const static, the figures do not change after this line, so a caller may keep this
  // reference, or pointers into its vectors, until the program ends.
  static const SampleRestaurant restaurant = build();
  return restaurant;
}

}  // namespace kostra::commands
