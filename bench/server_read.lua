-- wrk script: GetLeaderboardData of today's board, each request with the next player's token
-- (the first 100,000 tokens are plenty: reads have no ten-second rule).
local tokens = {}
local index = 0

function init(args)
  for line in io.lines(args[1]) do
    tokens[#tokens + 1] = line
    if #tokens == 100000 then break end
  end
  index = math.random(#tokens)
end

function request()
  index = index % #tokens + 1
  return wrk.format("POST", "/v1/scripts/GetLeaderboardData",
    { ["Authorization"] = "Bearer " .. tokens[index], ["Content-Type"] = "application/json" },
    '{"value":"DailyScore"}')
end
